#pragma once

// Deals a player can clear: the test the game asks of each shuffled deck
// when the player wants only those (tessary --clearable), and the replay
// tool of its `clearable` deals.

#include <array>
#include <cstdint>

#include "engine/game_state.h"

namespace tessary::solver {

// Positions the search may open on one deck. Most decks are settled in far
// fewer; one that needs more is set aside like a deck that cannot be
// cleared, so that no deal keeps the player waiting. A count, not a time,
// so that the same seed gives the same deal on every machine.
inline constexpr uint64_t kClearableDealPositions = 10'000;

// Whether the deck, freshly dealt, is one whose field can be cleared with
// the cards as they lie (every card known), as the search proves within
// kClearableDealPositions positions.
bool ProvenClearable(const std::array<CardCode, kSlotCount>& deck);

}  // namespace tessary::solver
