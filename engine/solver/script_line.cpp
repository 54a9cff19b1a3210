/*
 * Turns solver moves into the actions of a replay script. ScriptLine copies the picked flags from
 * the state. For each move it asks MoveActions for the presses, then advances the position with
 * Play, because a turn's press depends on the hand top before that move. MoveActions updates
 * picked to what its presses leave selected.
 */
#include "engine/solver/script_line.h"

namespace tessary::solver {

namespace {

std::string Press(int slot, int button) {
    return "press " + std::to_string(slot) + " " + std::to_string(button);
}

// Right presses on every picked card not in `keep`.
void UnpickAllBut(std::array<bool, kSlotCount>& picked, int16_t keep1, int16_t keep2,
                  std::vector<std::string>& actions) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // When both keep slots are kNoSlot, as for a turn, every picked card is unpicked.
        if (!picked[slot] || slot == keep1 || slot == keep2) continue;
        actions.push_back(Press(slot, 2));
        picked[slot] = false;
    }
}

}  // namespace

std::vector<std::string> MoveActions(const Position& before, const Move& move,
                                     std::array<bool, kSlotCount>& picked) {
    std::vector<std::string> actions;
    switch (move.What) {
        case Move::Kind::Removal: {
            // Two picked cards at most: whatever else is picked goes first.
            UnpickAllBut(picked, move.First, move.Second, actions);
            for (const int16_t slot : {move.First, move.Second}) {
                // Cards that are already picked are not pressed again, since a press would unpick
                // them.
                if (slot == kNoSlot || picked[slot]) continue;
                actions.push_back(Press(slot, 1));
                picked[slot] = true;
            }
            // The double press goes on the second card when there is one, and otherwise on the
            // king alone.
            const int16_t last = move.Second == kNoSlot ? move.First : move.Second;
            actions.push_back("dbl " + std::to_string(last));
            // The removed cards leave the table, so they are no longer picked.
            picked[move.First] = false;
            if (move.Second != kNoSlot) picked[move.Second] = false;
            break;
        }
        case Move::Kind::Turn:
            // The hand does not turn while a card is picked.
            UnpickAllBut(picked, kNoSlot, kNoSlot, actions);
            actions.push_back(Press(before.HandTopSlot(), 1));
            break;
        case Move::Kind::NextPass:
            actions.push_back("base");
            // The gathered cards come back face down and unpicked.
            for (int slot = kFirstHandSlot; slot <= kLastSlot; ++slot) picked[slot] = false;
            break;
    }
    return actions;
}

std::vector<std::string> ScriptLine(const GameState& state, const Position& start,
                                    const CardFacts& facts, const std::vector<Move>& moves) {
    std::array<bool, kSlotCount> picked{};
    for (int slot = 0; slot < kSlotCount; ++slot) picked[slot] = state.Picked[slot];
    std::vector<std::string> line;
    Position position = start;
    for (const Move& move : moves) {
        for (std::string& action : MoveActions(position, move, picked)) {
            line.push_back(std::move(action));
        }
        position = Play(position, move, facts).After;
    }
    return line;
}

}  // namespace tessary::solver
