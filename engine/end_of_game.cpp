// A cleared field, a perfect game, and a game with no move left.
#include "engine/game.h"
#include "engine/queries.h"

namespace tessary {

void Game::GameClear() {
    for (int s = 0; s < kFieldSlots; ++s) {
        if (OnTable[s]) return;
    }
    const ResultStamp now = host_.Now();
    State.ResultDate = now.Date;
    State.ResultTime = now.Time;
    AddBonusScore();
    bool perfect = true;
    for (int s = kFirstHandSlot; s <= kLastSlot; ++s) {
        if (OnTable[s]) {
            perfect = false;
            break;
        }
    }
    table_.SetClearMessage(perfect);
    table_.SetUndoEnabled(false);
    host_.Beep();
    table_.ShowClearMessage();
    if (host_.TenthScore() < State.Score) {
        State.PendingResult = perfect ? 2 : 1;
        table_.ShowStatus(State);
        host_.OpenScoreDialog(State);
    }
    State.GameOverFlag = kTrue;
}

void Game::CheckGameOver() {
    const bool moveExists = AnyRemovalPossible(*this);
    State.GameOverFlag = moveExists ? kFalse : kTrue;
    if (!moveExists) {
        table_.SetUndoEnabled(false);
        host_.Beep();
        table_.ShowGameOver();
    }
}

}  // namespace tessary
