#pragma once

// What the cards of two partner ranks (r and 13 - r) can still achieve, for
// every set of them left on the table. Two cards can go together only when
// both are face up at once, so a field card never pairs with a card it lies
// over (that card stays face down until it is gone). Hand cards are taken
// as always within reach. The figures are therefore bounds: a set that
// cannot go here cannot go in play either.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/solver/position.h"

namespace tessary::solver {

class PartnerTables {
  public:
    static constexpr int kPairs = kPairsOfRanks;  // ranks 1 & 12, 2 & 11, ..., 6 & 7
    static constexpr int32_t kImpossible = INT32_MIN / 4;

    explicit PartnerTables(const CardFacts& facts);

    // Hand cards left over are turned again in every pass still to come.
    static constexpr int kMostPassesToCome = 3;

    struct Outlook {
        bool FieldCanGo = true;  // every field card can find a partner
        bool AllCanGo = true;    // every card can find a partner
        int32_t Points = 0;      // the most the removals can score
        int32_t ClearValue = 0;  // the most points less the bonus lost for the
                                 // hand cards left, with every field card gone
        // Per number of passes to come, the most points less the turns of
        // the hand cards left over in those passes.
        std::array<int32_t, kMostPassesToCome + 1> PlayOnValue{};
    };

    // The outlook of all six pairs of ranks together, for the cards of a
    // position still on the table, less those in `unusable`.
    Outlook Of(const Position& position, uint64_t unusable = 0) const;

    // The cards of `position` (less those in `unusable`) that no card left
    // can pair with; kings are never among them.
    uint64_t Partnerless(const Position& position, uint64_t unusable) const;

    // The one card on the table that the card of `slot` can pair with, or
    // kNoSlot when there are none or several (or `slot` is a king).
    int16_t OnlyPartner(const Position& position, int16_t slot) const;

    // Outlook::ClearValue and Outlook::Points for the cards of `position`
    // less those in `unusable`, when each card in `toTurn` costs a turn of
    // the hand to play and the cards in `apart` may not pair with each other.
    struct InPlay {
        int32_t ClearValue = 0;
        int32_t Points = 0;
    };
    InPlay InPass(const Position& position, uint64_t unusable, uint64_t toTurn, uint64_t apart);

    // Outlook::ClearValue for the cards of `position` less those in
    // `unusable`, with the field cleared in a pass after this one: two cards
    // of the discard pile `pile` then pair only after both are turned again,
    // a turn each.
    int32_t ClearValueLater(const Position& position, uint64_t unusable, uint64_t pile);

    // Can every card on the table find a partner when the cards in `apart`
    // may not pair with each other?
    bool AllCanGoApart(const Position& position, uint64_t apart);

  private:
    static constexpr int32_t kNotKnown = INT32_MIN;

    // Two cards can be face up at once: neither lies over the other.
    bool CanPair(int x, int y) const;
    // Per pair of ranks, the places (bits 0..7) of the cards of `slots`.
    using PairSets = std::array<uint8_t, kPairs>;
    PairSets Split(uint64_t slots) const;

    const CardFacts& facts_;
    std::array<uint64_t, kFieldSlots> above_{};
    // The eight slots of each pair of ranks, in the order of CardFacts.
    std::array<std::array<int8_t, 8>, kPairs> slots_{};
    std::array<std::array<Outlook, 256>, kPairs> outlooks_{};
    // Per pair of ranks, cards on the table and card: the place 0..7 of its
    // only possible partner, or -1.
    std::array<std::array<std::array<int8_t, 8>, 256>, kPairs> onlyPartner_{};
    // Per pair of ranks and cards on the table, those with no partner (bits).
    std::array<std::array<uint8_t, 256>, kPairs> partnerless_{};
    // Per pair of ranks, AllCanGoApart by cards and cards apart: -1 not yet known.
    std::array<std::vector<int8_t>, kPairs> apartTables_;
    // Per pair of ranks, ClearValueLater by cards and cards of the pile.
    std::array<std::vector<int32_t>, kPairs> laterTables_;
    // Per pair of ranks, InPass by the part of each card (two bits).
    std::array<std::vector<InPlay>, kPairs> inPassTables_;
};

// The field cards that stay face down while the card of `slot` is on the
// table: those it covers, and those they cover, up to the top row.
std::array<uint64_t, kFieldSlots> FieldCardsAbove();

}  // namespace tessary::solver
