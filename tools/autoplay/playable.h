#pragma once

#include <array>
#include <cstdint>

#include "engine/game.h"

namespace tessary {

// What a player could do next, read off the game: the cards that can take
// part in a removal and the removals they allow. Shared by the players of
// the tests and the benchmarks.

// The slots of the cards that can be played now, in slot order: uncovered
// field cards still on the table, the current card and the top of the
// discard pile.
struct PlayableCards {
    std::array<int16_t, kFieldSlots + 2> Slots{};
    int Count = 0;
};
PlayableCards Playable(const Game& game);

// A king alone (Second is kNoSlot) or a pair totalling 13.
struct Removal {
    int16_t First = kNoSlot;
    int16_t Second = kNoSlot;
};

// Every removal possible now: kings first, in slot order, then pairs by
// their lower slot and then their higher one.
struct RemovalList {
    // At most 4 kings and 16 pairs for each of the six pairings of ranks.
    std::array<Removal, 4 + 6 * 16> Items{};
    int Count = 0;
    const Removal* begin() const { return Items.data(); }
    const Removal* end() const { return Items.data() + Count; }
};
RemovalList PossibleRemovals(const Game& game);

// The slot of the top card of the hand, or kNoSlot when the hand is empty.
int16_t TopHandSlot(const GameState& state);

}  // namespace tessary
