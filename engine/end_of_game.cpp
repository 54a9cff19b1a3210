// A cleared field, a perfect game, and a game with no move left.
#include "engine/game.h"
#include "engine/queries.h"

namespace tessary {

bool Game::GameClear() {
    // The field counts as cleared only when slots 0..27 are all off the table; hand cards may
    // remain.
    for (int s = 0; s < kFieldSlots; ++s) {
        if (state_.OnTable[s]) return false;
    }
    const ResultStamp now = host_.Now();
    state_.ResultDate = now.Date;
    state_.ResultTime = now.Time;
    // The bonus is added before the comparison below, so it counts toward beating the tenth score.
    AddBonusScore();
    // A perfect game also needs every hand slot from 28 to 51 gone. Both outcomes end the game.
    bool perfect = true;
    for (int s = kFirstHandSlot; s <= kLastSlot; ++s) {
        if (state_.OnTable[s]) {
            perfect = false;
            break;
        }
    }
    state_.Message = perfect ? TableMessage::Perfect : TableMessage::Cleared;
    // The score dialog is queued only when the score strictly beats the tenth row.
    // ScoreDialogClosed sets it back to None.
    if (host_.TenthScore() < state_.Score) {
        state_.PendingResult = perfect ? PendingResult::Perfect : PendingResult::Cleared;
    }
    state_.GameOverFlag = true;
    return true;
}

void Game::ScoreDialogClosed() {
    state_.PendingResult = PendingResult::None;
}

bool Game::CheckGameOver() {
    // When a removal exists, GameOverFlag is cleared again rather than just left as it was.
    const bool moveExists = AnyRemovalPossible(GameTable(state_));
    state_.GameOverFlag = !moveExists;
    if (!moveExists) state_.Message = TableMessage::NoMoveLeft;
    return !moveExists;
}

}  // namespace tessary
