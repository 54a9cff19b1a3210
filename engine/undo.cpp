// Taking back the last turn or removal.
#include "engine/game.h"

namespace tessary {

namespace {

// An undo brings back the state the move started from, except for what it
// keeps of the state the move left (`left`):
//   - a turn's 10 points stay paid;
//   - the hand-spot marker stays as it is (the card of an undone last turn
//     lies over it again);
//   - the removed cards come back unpicked;
//   - the deal stays touched, so Retry stays offered;
//   - nothing is left to undo.
void KeepWhatUndoKeeps(const GameState& left, const LastMoveRecord& move, GameState& restored) {
    if (move.Kind == MoveKind::Turn) restored.Score = left.Score;
    restored.HandSpot = left.HandSpot;
    if (move.Kind == MoveKind::Removal) {
        for (const int16_t slot : {move.Card1, move.Card2}) {
            if (slot != kNoSlot) restored.Picked[slot] = false;
        }
    }
    restored.Touched = left.Touched;
    restored.LastMove = LastMoveRecord{};
}

}  // namespace

RuleReport Game::mnuGameUndo_Click() {
    // Offered only right after a turn or a removal that did not end the game.
    if (!state_.UndoOffered()) return {};
    return UndoMove();
}

RuleReport Game::UndoMove() {
    const LastMoveRecord move = state_.LastMove;
    if (move.Kind == MoveKind::None) return {};
    GameState restored = moveStart_;
    KeepWhatUndoKeeps(state_, move, restored);
    state_ = restored;
    CheckInvariants();
    RuleReport report =
        Shows(move.Kind == MoveKind::Turn ? TableMove::UndoTurn : TableMove::UndoRemoval,
              move.Card1, move.Card2);
    // The table sends the cards back to the places the record names.
    report.Undone = move;
    return report;
}

}  // namespace tessary
