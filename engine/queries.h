#pragma once

// Named questions about the table: which cards can be played, which
// removals they allow, where a card lies and how many are picked. The rules
// ask them (the end-of-game check, the turn of the hand), and so do the
// players of the tests and benchmarks and the solver, so that none of them
// keeps a copy of the rule.

#include <array>
#include <bit>
#include <concepts>
#include <cstdint>

#include "engine/card.h"
#include "engine/game.h"
#include "engine/game_state.h"

namespace tessary {

using OnTableFlags = std::array<bool, kSlotCount>;

// How many of the 52 cards are picked.
inline int PickedCount(const GameState& state) {
    // Counted over all slots at once: the compiler turns this into a few
    // vector instructions.
    int count = 0;
    for (const bool picked : state.Picked) count += picked;
    return count;
}

// Is the card of `slot` the top card of the hand, the next to be turned?
inline bool IsTopOfHand(const GameState& state, int16_t slot) {
    return state.Deck[slot] == state.Hand[TopOfHand(state)];
}

// Is the card of `slot` the top card of the discard pile?
inline bool IsTopOfDiscard(const GameState& state, int16_t slot) {
    const int top = TopOfDiscard(state);
    return top >= 0 && state.Deck[slot] == state.Discard[top];
}

// The hand slot (28..51) whose card is `code`, or kNoSlot.
int16_t SlotOfHandCard(const GameState& state, const CardCode& code);

// The slot of the top card of the hand (the next to be turned), or kNoSlot
// when the hand is empty.
int16_t TopHandSlot(const GameState& state);

// The slot of the current card, or kNoSlot when there is none.
int16_t CurrentCardSlot(const GameState& state);

// The slot of the top card of the discard pile, or kNoSlot when it is empty.
int16_t DiscardTopSlot(const GameState& state);

// After a press on a card the game looks for a move left only when the hand
// can go no further: the current card is the last hand card on the table, no
// hand card is left, or no pass is left.
constexpr bool GameOverTestDue(int handCardsLeft, bool currentShowing, int passesLeft) {
    return (currentShowing && handCardsLeft <= 1) || handCardsLeft == 0 || passesLeft == 0;
}

// What the hand spot offers once the last card of a pass is turned: the end
// when no pass is left or that card was the only hand card on the table,
// otherwise the next pass. `passesLeft` is counted after the turn.
constexpr HandSpotOffer MarkerAfterLastTurn(int passesLeft, int handCardsLeftBeforeTurn) {
    return passesLeft == 0 || handCardsLeftBeforeTurn == 1 ? HandSpotOffer::End
                                                           : HandSpotOffer::NextPass;
}

// A table as the questions below read it: whether a slot's card is still on
// the table, whether a field card is face down, a slot's rank, and which
// hand cards lie on the current-card spot and on top of the discard pile
// (kNoSlot for none). The game answers from its state (GameTable); the
// solver answers from its own compact positions.
template <typename T>
concept TableReading = requires(const T& table, int16_t slot) {
    { table.OnTable(slot) } -> std::convertible_to<bool>;
    { table.FaceDown(slot) } -> std::convertible_to<bool>;
    { table.RankOf(slot) } -> std::convertible_to<int>;
    { table.CurrentSlot() } -> std::convertible_to<int16_t>;
    { table.DiscardTopSlot() } -> std::convertible_to<int16_t>;
};

// The table of a game in progress.
class GameTable {
  public:
    explicit GameTable(const GameState& state) : state_(state) {}
    explicit GameTable(const Game& game) : GameTable(game.State()) {}

    bool OnTable(int16_t slot) const { return state_.OnTable[slot]; }
    bool FaceDown(int16_t slot) const { return state_.Covered[slot]; }
    int RankOf(int16_t slot) const { return Rank(state_.Deck[slot]); }
    int16_t CurrentSlot() const { return CurrentCardSlot(state_); }
    int16_t DiscardTopSlot() const { return tessary::DiscardTopSlot(state_); }

  private:
    const GameState& state_;
};

// The slots of the cards that can be played now, in slot order: the field
// cards still on the table and face up, then the current card and the top
// of the discard pile.
struct PlayableCards {
    std::array<int16_t, kFieldSlots + 2> Slots{};
    int Count = 0;
};

// A king alone (Second is kNoSlot) or a pair totalling 13.
struct Removal {
    int16_t First = kNoSlot;
    int16_t Second = kNoSlot;
    bool operator==(const Removal&) const = default;
};

// Removals in a fixed order: kings first, in slot order, then pairs by their
// lower slot and then their higher one.
struct RemovalList {
    // At most 4 kings and 16 pairs for each of the six pairings of ranks.
    std::array<Removal, 4 + 6 * 16> Items{};
    int Count = 0;
    const Removal* begin() const { return Items.data(); }
    const Removal* end() const { return Items.data() + Count; }
    bool empty() const { return Count == 0; }
};

// Can the card of `slot` take part in a removal now?
template <TableReading Table>
bool IsPlayable(const Table& table, int16_t slot) {
    if (IsFieldSlot(slot)) return table.OnTable(slot) && !table.FaceDown(slot);
    if (!IsHandSlot(slot)) return false;
    return slot == table.CurrentSlot() || slot == table.DiscardTopSlot();
}

template <TableReading Table>
PlayableCards Playable(const Table& table) {
    PlayableCards cards;
    for (int16_t slot = 0; slot < kFieldSlots; ++slot) {
        if (table.OnTable(slot) && !table.FaceDown(slot)) cards.Slots[cards.Count++] = slot;
    }
    const int16_t current = table.CurrentSlot();
    const int16_t discard = table.DiscardTopSlot();
    // The two hand cards in slot order, like the field before them.
    const int16_t low = current < discard ? current : discard;
    const int16_t high = current < discard ? discard : current;
    if (low != kNoSlot) cards.Slots[cards.Count++] = low;
    if (high != kNoSlot) cards.Slots[cards.Count++] = high;
    return cards;
}

template <TableReading Table>
RemovalList PossibleRemovals(const Table& table) {
    const PlayableCards cards = Playable(table);
    std::array<int, kFieldSlots + 2> ranks{};
    // Per rank, one bit for each playable card of that rank (by its index in
    // `cards`), so that each card meets only its partners.
    std::array<uint32_t, kKingRank + 1> ofRank{};
    for (int i = 0; i < cards.Count; ++i) {
        ranks[i] = table.RankOf(cards.Slots[i]);
        if (ranks[i] >= 1 && ranks[i] <= kKingRank) ofRank[ranks[i]] |= 1u << i;
    }
    RemovalList list;
    for (uint32_t kings = ofRank[kKingRank]; kings != 0; kings &= kings - 1) {
        list.Items[list.Count++] = {cards.Slots[std::countr_zero(kings)], kNoSlot};
    }
    for (int i = 0; i < cards.Count; ++i) {
        if (ranks[i] < 1 || ranks[i] >= kPairTotal) continue;
        const uint32_t later = ~0u << i << 1;
        for (uint32_t partners = ofRank[kPairTotal - ranks[i]] & later; partners != 0;
             partners &= partners - 1) {
            list.Items[list.Count++] = {cards.Slots[i], cards.Slots[std::countr_zero(partners)]};
        }
    }
    return list;
}

// Is there a king or a pair totalling 13 among the cards that can be played?
template <TableReading Table>
bool AnyRemovalPossible(const Table& table) {
    const PlayableCards cards = Playable(table);
    // One bit per rank seen; two ranks total 13 exactly when the bit of one
    // meets the bit of the other in the mirrored set.
    uint32_t seen = 0;
    for (int i = 0; i < cards.Count; ++i) seen |= 1u << table.RankOf(cards.Slots[i]);
    if (seen & (1u << kKingRank)) return true;
    for (int rank = 1; rank < kPairTotal - rank; ++rank) {
        if ((seen >> rank & 1u) && (seen >> (kPairTotal - rank) & 1u)) return true;
    }
    return false;
}

// The same questions asked of a game in progress.
inline bool IsPlayable(const Game& game, int16_t slot) {
    return IsPlayable(GameTable(game), slot);
}
inline PlayableCards Playable(const Game& game) {
    return Playable(GameTable(game));
}
inline RemovalList PossibleRemovals(const Game& game) {
    return PossibleRemovals(GameTable(game));
}
inline bool AnyRemovalPossible(const Game& game) {
    return AnyRemovalPossible(GameTable(game));
}

}  // namespace tessary
