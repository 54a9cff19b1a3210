#pragma once

#include "engine/game_state.h"

namespace tessary {

// What every state holds between two rules: the discard pile packed from
// its first entry and DiscardCount cards long, no face-down card picked,
// FieldCount the field cards on the table, and the three counts adding up
// to the cards on the table. Null when the state holds together, otherwise
// what it breaks.
const char* BrokenInvariant(const GameState& state);

}  // namespace tessary
