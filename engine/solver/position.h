#pragma once

// A position of a game as the solver holds it: a few machine words instead
// of the game state, so that millions fit in memory and compare at once.

#include <array>
#include <bit>
#include <cstdint>

#include "engine/game_state.h"
#include "engine/queries.h"

namespace tessary::solver {

constexpr uint64_t kFieldMask = (uint64_t{1} << kFieldSlots) - 1;
constexpr uint64_t kAllMask = (uint64_t{1} << kSlotCount) - 1;
constexpr uint64_t kHandMask = kAllMask & ~kFieldMask;

constexpr uint64_t Bit(int slot) {
    return uint64_t{1} << slot;
}

// What stays fixed while a deal is solved: each slot's rank and suit, the
// cards that cover each field slot, and whether the deal is a retry.
struct CardFacts {
    std::array<int8_t, kSlotCount> Ranks{};
    std::array<char, kSlotCount> Suits{};
    std::array<uint64_t, kSlotCount> CoveredBy{};  // field slots 0..20; 0 elsewhere
    bool Retried = false;
    // Per rank (1..13), the slots of its four cards.
    std::array<uint64_t, kKingRank + 1> SlotsOfRank{};
    // The cards of ranks r and 13 - r form pair of ranks r - 1 (0..5): four of
    // rank r in slot order, then four of 13 - r. Per slot, its pair of ranks
    // (-1 for a king) and its place 0..7 among those eight.
    std::array<int8_t, kSlotCount> PairOfRanks{};
    std::array<int8_t, kSlotCount> PlaceInPair{};

    static CardFacts Of(const std::array<CardCode, kSlotCount>& deck, bool retried);
};

// The hand in a pass runs through the remaining hand cards in slot order:
// those below `Next` have been turned (the discard pile, in slot order, and
// the current card), those from `Next` on are still face down. The current
// card, when there is one, is slot Next - 1.
constexpr int kPairsOfRanks = 6;

struct Position {
    uint64_t OnTable = kAllMask;
    // Per pair of ranks, which of its eight cards are on the table (CardFacts).
    std::array<uint8_t, kPairsOfRanks> PairCards{0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
    int8_t FieldLeft = kFieldSlots;  // the cards on the table, counted
    int8_t HandCardsLeft = kHandSlots;
    int8_t Next = kFirstHandSlot;
    bool HasCurrent = false;
    int8_t PassesLeft = 3;
    // The hand spot takes a press for the next pass (read when the hand is empty).
    bool NextPassOffered = false;

    uint64_t FaceDownHand() const { return OnTable & kHandMask & ~(Bit(Next) - 1); }
    int16_t CurrentSlot() const { return HasCurrent ? static_cast<int16_t>(Next - 1) : kNoSlot; }
    // The cards of the discard pile.
    uint64_t Pile() const {
        uint64_t pile = OnTable & kHandMask & (Bit(Next) - 1);
        return HasCurrent ? pile & ~Bit(Next - 1) : pile;
    }
    int16_t DiscardTopSlot() const {
        const uint64_t pile = Pile();
        return pile == 0 ? kNoSlot : static_cast<int16_t>(63 - std::countl_zero(pile));
    }
    int16_t HandTopSlot() const {
        const uint64_t down = FaceDownHand();
        return down == 0 ? kNoSlot : static_cast<int16_t>(std::countr_zero(down));
    }
    bool NextPassPossible() const {
        return FaceDownHand() == 0 && NextPassOffered && PassesLeft > 0 && HandCardsLeft > 0;
    }

    // One number per position: equal for positions that play the same.
    uint64_t Key() const;
};

// A position read through the questions of the engine (queries.h).
class PositionTable {
  public:
    PositionTable(const Position& position, const CardFacts& facts)
        : position_(position), facts_(facts) {}

    bool OnTable(int16_t slot) const { return (position_.OnTable & Bit(slot)) != 0; }
    bool FaceDown(int16_t slot) const {
        if (IsHandSlot(slot)) return (position_.FaceDownHand() & Bit(slot)) != 0;
        return (position_.OnTable & facts_.CoveredBy[slot]) != 0;
    }
    int RankOf(int16_t slot) const { return facts_.Ranks[slot]; }
    int16_t CurrentSlot() const { return position_.CurrentSlot(); }
    int16_t DiscardTopSlot() const { return position_.DiscardTopSlot(); }

  private:
    const Position& position_;
    const CardFacts& facts_;
};

// One step of play: a removal (Second is kNoSlot for a king alone), a turn of
// the top hand card, or the next pass.
struct Move {
    enum class Kind : uint8_t { Removal, Turn, NextPass };
    Kind What;
    int16_t First;
    int16_t Second;

    // Left unset, so that the solver's lists of moves cost nothing to make.
    Move() = default;
    constexpr Move(Kind what, int16_t first = kNoSlot, int16_t second = kNoSlot)
        : What(what), First(first), Second(second) {}
    bool operator==(const Move&) const = default;
};

// The points of a removal move, as the game scores it.
int32_t RemovalPointsOf(const Move& move, const CardFacts& facts);

// How a move left the game.
enum class Outcome : uint8_t { Playing, Cleared, Over };

struct Step {
    Position After;
    int32_t Points = 0;  // the score change, the clearing bonus included
    Outcome End = Outcome::Playing;
};

// Plays `move` on `position` as the game would, with the end-of-game checks
// that follow a press on a card.
Step Play(const Position& position, const Move& move, const CardFacts& facts);

// No pass follows the one under way: the discard pile will not be gathered
// again.
bool InLastPass(const Position& position);

// The cards of the discard pile that can never be taken again: once no
// pass is left after this one, a card of the pile that no card outside the
// pile can pair with stays there for good, and so does every card under it.
uint64_t BuriedForGood(const Position& position, const CardFacts& facts);

// The cards of the discard pile that cannot be taken in the pass under way:
// a card of the pile that no card outside the pile can pair with stays
// there until the pass ends, and so does every card under it.
uint64_t OutOfReachThisPass(const Position& position, const CardFacts& facts);

// The position of a game in progress.
Position PositionOf(const GameState& state, const CardFacts& facts);

}  // namespace tessary::solver
