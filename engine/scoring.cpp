// Points for removals, the cost of a turn and the clearing bonus.
#include "engine/game.h"

namespace tessary {

namespace {
constexpr int32_t kBasePoints = 30;
constexpr int32_t kRetriedBasePoints = 15;
constexpr int32_t kTurnCost = 10;

bool SameColour(char a, char b) {
    auto black = [](char s) { return s == 'S' || s == 'C'; };
    auto red = [](char s) { return s == 'H' || s == 'D'; };
    return (black(a) && black(b)) || (red(a) && red(b));
}
}  // namespace

void Game::ScorePair(int16_t slot1, int16_t slot2, bool add) {
    const int32_t base = State.Retried ? kRetriedBasePoints : kBasePoints;
    int32_t multiplier = 2;
    if (slot2 == kNoSlot) {
        multiplier = 1;
    } else {
        const char suit1 = Suit(State.Deck[slot1]);
        const char suit2 = Suit(State.Deck[slot2]);
        if (suit1 == suit2) {
            multiplier = 5;
        } else if (SameColour(suit1, suit2)) {
            multiplier = 3;
        }
    }
    State.Score += add ? base * multiplier : -base * multiplier;
}

void Game::DeductPenalty() {
    State.Score -= kTurnCost;
}

void Game::AddBonusScore() {
    State.Score += (State.PassesLeft + 1) * 300 - (State.HandCount + State.DiscardCount) * 30;
}

}  // namespace tessary
