#pragma once

// What the cards of two partner ranks (r and 13 - r) can still achieve, for
// every set of them left on the table. Two cards can go together only when
// both are face up at once, so a field card never pairs with a card it lies
// over (that card stays face down until it is gone). Hand cards are taken
// as always within reach. The figures are therefore bounds: a set that
// cannot go here cannot go in play either.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/solver/field_order.h"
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

    // The field cards of `position` (less those in `unusable`) of the first
    // pair of ranks whose field cards cannot all find partners at once; none
    // when every pair of ranks can pair all its field cards.
    uint64_t FieldCardsOfShortPair(const Position& position, uint64_t unusable) const;

    // The one card on the table that the card of `slot` can pair with, or
    // kNoSlot when there are none or several (or `slot` is a king).
    int16_t OnlyPartner(const Position& position, int16_t slot) const;

    // How each card of the six pairs of ranks may take part in a pairing,
    // two bits a card (bits 2i and 2i + 1 for the place i of CardFacts):
    // 0 gone or left out, 1 on the table, and
    // - under Rule::InPass, 2 costs a turn of the hand to play, 3 may not
    //   pair with another card of part 3;
    // - under Rule::Later, 2 and 3 pair with each other only at the cost of
    //   two turns, and 3 costs a turn when it pairs with a card of part 1.
    enum class Rule : uint8_t { InPass, Later };
    struct Parts {
        Rule Kind = Rule::InPass;
        std::array<uint16_t, kPairs> Cards{};
        // Per pair of ranks, the cards of a part other than 0 (bits 0..7).
        std::array<uint8_t, kPairs> Present{};
    };
    // The cards of `position` less those in `unusable`, each card in
    // `toTurn` costing a turn and the cards in `apart` not pairing with each
    // other (a card in both costs a turn).
    Parts InPassParts(const Position& position, uint64_t unusable, uint64_t toTurn,
                      uint64_t apart) const;
    // The cards of `position` less those in `unusable`, with the field
    // cleared in a pass after this one: two cards of the discard pile `pile`
    // then pair only after both are turned again, a turn each, and so does
    // a card of the pile in `outOfReach` (those that cannot go in this pass).
    Parts LaterParts(const Position& position, uint64_t unusable, uint64_t pile,
                     uint64_t outOfReach) const;

    // Outlook::ClearValue and Outlook::Points for the cards as `parts` has them.
    struct InPlay {
        int32_t ClearValue = 0;
        int32_t Points = 0;
    };
    InPlay ValueOf(const Parts& parts);
    // Outlook::ClearValue with the field's order kept as well
    // (field_order.h): never more than ValueOf(parts).ClearValue, and
    // kImpossible when no pairing of the six pairs of ranks together removes
    // every field card in an order the field allows.
    int32_t ClearValueInOrder(const Parts& parts);

    // Outlook::PlayOnValue[passes] for the cards of `position` less those in
    // `unusable`, when each card in `toTurn` costs a turn of the hand to play.
    int32_t PlayOnValue(const Position& position, uint64_t unusable, uint64_t toTurn, int passes);

    // Can every card on the table find a partner when the cards in `apart`
    // may not pair with each other?
    bool AllCanGoApart(const Position& position, uint64_t apart);

  private:
    static constexpr int32_t kNotKnown = INT32_MIN;
    static constexpr int kRules = 2;

    // Two cards can be face up at once: neither lies over the other.
    bool CanPair(int x, int y) const;
    // Per pair of ranks, the places (bits 0..7) of the cards of `slots`.
    using PairSets = std::array<uint8_t, kPairs>;
    PairSets Split(uint64_t slots) const;
    // Where the options of one pair of ranks (field_order.h) lie in
    // `optionPool_`, worked out the first time they are asked.
    uint32_t OptionsOf(Rule rule, int pair, uint16_t parts);

    const CardFacts& facts_;
    std::array<uint64_t, kFieldSlots> above_{};
    // The eight slots of each pair of ranks, in the order of CardFacts.
    std::array<std::array<int8_t, 8>, kPairs> slots_{};
    FieldOrder order_;
    // Per rule and pair of ranks, by parts: where the options lie in
    // `optionPool_` (start times 256 plus count), or kNotWorkedOut.
    static constexpr uint32_t kNotWorkedOut = UINT32_MAX;
    std::array<std::array<std::vector<uint32_t>, kPairs>, kRules> optionPlaces_;
    std::vector<PairOption> optionPool_;
    std::array<std::array<Outlook, 256>, kPairs> outlooks_{};
    // Per pair of ranks, cards on the table and card: the place 0..7 of its
    // only possible partner, or -1.
    std::array<std::array<std::array<int8_t, 8>, 256>, kPairs> onlyPartner_{};
    // Per pair of ranks and cards on the table, those with no partner (bits).
    std::array<std::array<uint8_t, 256>, kPairs> partnerless_{};
    // Per pair of ranks, AllCanGoApart by cards and cards apart: -1 not yet known.
    std::array<std::vector<int8_t>, kPairs> apartTables_;
    // Per pair of ranks, Outlook::PlayOnValue by the part of each card
    // (gone, on the table, to turn: a digit of base 3), worked out the first
    // time it is asked.
    static constexpr int kThreeToTheEighth = 6561;
    using PlayOn = std::array<int32_t, kMostPassesToCome + 1>;
    std::array<std::vector<PlayOn>, kPairs> playOnTables_;
    // Per rule and pair of ranks, ValueOf by parts, worked out the first time
    // it is asked.
    std::array<std::array<std::vector<InPlay>, kPairs>, kRules> valueTables_;
    // The last answers of ClearValueInOrder that took a search, by parts.
    struct KnownInOrder {
        std::array<uint64_t, 2> Key{};  // the parts, and the rule (0 empty)
        int32_t Value = 0;
    };
    static constexpr int kKnownInOrderBits = 14;
    static constexpr std::size_t kKnownInOrder = std::size_t{1} << kKnownInOrderBits;
    std::vector<KnownInOrder> knownInOrder_;
};

// The field cards that stay face down while the card of `slot` is on the
// table: those it covers, and those they cover, up to the top row.
std::array<uint64_t, kFieldSlots> FieldCardsAbove();

}  // namespace tessary::solver
