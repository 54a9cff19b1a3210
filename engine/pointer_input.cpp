// What a press on a card or on the hand spot does.
#include "engine/game.h"
#include "engine/queries.h"

namespace tessary {

int Game::PickedCountExcept(int16_t slot) const {
    const int count = PickedCount(State);
    return State.Picked[slot] != kFalse ? count - 1 : count;
}

bool Game::GameOverTestDue() const {
    return tessary::GameOverTestDue(State.HandCount + State.DiscardCount,
                                    !State.CurrentCard.empty(), State.PassesLeft);
}

void Game::picCard_MouseDown(int16_t slot, int button) {
    if (slot < 0 || slot >= kSlotCount) return;
    if (State.GameOverFlag) return;
    if (!table_.RetryEnabled()) table_.SetRetryEnabled(true);
    table_.SetUndoEnabled(false);
    State.LastMove = LastMoveRecord{};

    if (button == 1) {
        if (PickedCountExcept(slot) >= 2) {
            host_.Beep();
            return;
        }
        if (IsFieldSlot(slot) || State.Deck[slot] == State.CurrentCard) {
            PickCard(slot);
        } else if (IsTopOfHand(State, slot)) {
            if (!TurnHandCard(slot)) return;
        } else if (IsTopOfDiscard(State, slot)) {
            PickCard(slot);
        }
        GameClear();
        if (!table_.ClearMessageShowing() && GameOverTestDue()) CheckGameOver();
    } else if (button == 2) {
        State.Picked[slot] = kFalse;
        if (!State.Covered[slot]) {
            table_.DrawCard(slot, kFalse, RasterOp::SrcCopy, State.Deck[slot]);
        }
    }
    table_.ShowStatus(State);
    if (State.LastMove.Kind != MoveKind::None && !State.GameOverFlag) table_.SetUndoEnabled(true);
}

void Game::picCard_DblClick(int16_t slot) {
    if (slot < 0 || slot >= kSlotCount) return;
    if (State.Picked[slot]) picCard_MouseDown(slot, 1);
}

void Game::picBase_Click() {
    if (!table_.HandSpotEnabled()) return;
    StartNextPass();
}

}  // namespace tessary
