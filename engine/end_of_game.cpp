// A cleared field, a perfect game, and a game with no move left.
#include "engine/game.h"

namespace tessary {

void Game::GameClear() {
    for (int s = 0; s < kFieldSlots; ++s) {
        if (OnTable[s]) return;
    }
    const ResultStamp now = table_.Now();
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
    table_.Beep();
    table_.ShowClearMessage();
    if (table_.TenthScore() < State.Score) {
        State.PendingResult = perfect ? 2 : 1;
        table_.ShowStatus(State);
        table_.OpenScoreDialog(State);
    }
    State.GameOverFlag = kTrue;
}

void Game::CheckGameOver() {
    const int top = TopOfDiscard(State);
    const int discardRank = top >= 0 ? Rank(State.Discard[top]) : 0;
    const int currentRank = State.CurrentCard.empty() ? 0 : Rank(State.CurrentCard);
    auto available = [this](int s) { return !State.Covered[s] && OnTable[s]; };

    bool moveExists = false;
    for (int i = 0; i < kFieldSlots && !moveExists; ++i) {
        if (!available(i)) continue;
        const int rank = Rank(State.Deck[i]);
        if (rank == kKingRank) {
            moveExists = true;
            break;
        }
        for (int j = i + 1; j < kFieldSlots; ++j) {
            if (available(j) && rank + Rank(State.Deck[j]) == kPairTotal) {
                moveExists = true;
                break;
            }
        }
        if (moveExists) break;
        if (top >= 0 && rank + discardRank == kPairTotal) moveExists = true;
        if (currentRank != 0 && rank + currentRank == kPairTotal) moveExists = true;
    }
    if (!moveExists) {
        moveExists =
            currentRank == kKingRank || discardRank == kKingRank ||
            (currentRank != 0 && discardRank != 0 && currentRank + discardRank == kPairTotal);
    }
    State.GameOverFlag = moveExists ? kFalse : kTrue;
    if (!moveExists) {
        table_.SetUndoEnabled(false);
        table_.Beep();
        table_.ShowGameOver();
    }
}

}  // namespace tessary
