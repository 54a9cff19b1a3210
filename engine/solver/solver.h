#pragma once

// The solver: from any position of a game, with every card known, whether
// the field can still be cleared, whether a perfect game can still be
// reached, the best final score and a line of play that reaches it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/queries.h"
#include "engine/solver/position.h"

namespace tessary::solver {

struct Limits {
    // Memory for the positions the searches remember, all together.
    size_t MemoBytes = size_t{1536} << 20;
    // Positions the search for the best score may open before it settles
    // for the best line found so far: a safety net that bounds the time of
    // the rare deal whose proof would take longer (about a minute here).
    // Whether the field can be cleared and whether a perfect game can be
    // reached are always settled.
    uint64_t BestPositions = 200'000'000;
};

struct Solution {
    bool Clearable = false;
    bool Perfect = false;
    // The best final score: of a cleared game when the field can be
    // cleared, otherwise of a game played until no move is left.
    int32_t Best = 0;
    // Whether no line scores more than `Best`; false when the search for
    // the best score ran out of positions and `Best` is that of the best
    // line it found.
    bool BestProven = true;
    // The moves of a line that reaches `Best`, and the same line as the
    // actions of a replay script (press, dbl, base).
    std::vector<Move> Moves;
    std::vector<std::string> Line;
    // Positions the searches opened, and whether they all fitted in
    // memory (if not, the searches went on without remembering them all).
    uint64_t Positions = 0;
    bool MemoFull = false;
};

// Solves the game from its present state.
Solution Solve(const GameState& state, const Limits& limits = {});

// Whether the field can still be cleared from the present state, as Solve
// says, when the search settles it within `positions` positions opened;
// nothing when it would need more.
std::optional<bool> ClearVerdict(const GameState& state, uint64_t positions);

}  // namespace tessary::solver
