// A cleared field, a perfect game, and a game with no move left.
#include "engine/game.h"
#include "engine/queries.h"

namespace tessary {

bool Game::GameClear() {
    for (int s = 0; s < kFieldSlots; ++s) {
        if (State.OnTable[s]) return false;
    }
    const ResultStamp now = host_.Now();
    State.ResultDate = now.Date;
    State.ResultTime = now.Time;
    AddBonusScore();
    bool perfect = true;
    for (int s = kFirstHandSlot; s <= kLastSlot; ++s) {
        if (State.OnTable[s]) {
            perfect = false;
            break;
        }
    }
    State.Message = perfect ? TableMessage::Perfect : TableMessage::Cleared;
    if (host_.TenthScore() < State.Score) {
        State.PendingResult = perfect ? PendingResult::Perfect : PendingResult::Cleared;
    }
    State.GameOverFlag = true;
    return true;
}

bool Game::CheckGameOver() {
    const bool moveExists = AnyRemovalPossible(GameTable(State));
    State.GameOverFlag = !moveExists;
    if (!moveExists) State.Message = TableMessage::NoMoveLeft;
    return !moveExists;
}

}  // namespace tessary
