#pragma once

// A line of moves as the actions of a replay script: the presses a player
// makes on the table.

#include <string>
#include <vector>

#include "engine/game_state.h"
#include "engine/solver/position.h"

namespace tessary::solver {

// The actions that play `moves` from `start`, the position of `state`:
// "press SLOT 2" to unpick a card that is in the way, "press SLOT 1" to pick
// a card, "dbl SLOT" on a picked card to remove it (a king) or its pair,
// "press SLOT 1" on the top hand card to turn it, and "base" for the next
// pass. Cards `state` has picked already are used as they are.
std::vector<std::string> ScriptLine(const GameState& state, const Position& start,
                                    const CardFacts& facts, const std::vector<Move>& moves);

// One move as its actions, given which cards are picked before it (updated
// to what is picked after it).
std::vector<std::string> MoveActions(const Position& before, const Move& move,
                                     std::array<bool, kSlotCount>& picked);

}  // namespace tessary::solver
