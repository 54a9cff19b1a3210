// Points for removals, the cost of a turn and the clearing bonus.
#include "engine/game.h"
#include "engine/points.h"

namespace tessary {

namespace {
constexpr int32_t kBasePoints = 30;
constexpr int32_t kRetriedBasePoints = 15;

// 'S' and 'C' count as black and 'H' and 'D' as red. Any other character matches neither colour.
bool SameColour(char a, char b) {
    auto black = [](char s) { return s == 'S' || s == 'C'; };
    auto red = [](char s) { return s == 'H' || s == 'D'; };
    return (black(a) && black(b)) || (red(a) && red(b));
}
}  // namespace

// For example, a heart with a diamond on a fresh deal gives 30 × 3 = 90. Two spades give 150 and a
// king alone gives 30. A retried deal halves each.
int32_t RemovalPoints(bool retried, char suit1, char suit2) {
    const int32_t base = retried ? kRetriedBasePoints : kBasePoints;
    int32_t multiplier = 2;
    if (suit2 == '\0') {
        multiplier = 1;
    } else if (suit1 == suit2) {
        multiplier = 5;
    } else if (SameColour(suit1, suit2)) {
        multiplier = 3;
    }
    return base * multiplier;
}

// With `add` false, the same points are subtracted, taking a removal's score back.
void Game::ScorePair(int16_t slot1, int16_t slot2, bool add) {
    const char suit2 = slot2 == kNoSlot ? '\0' : Suit(state_.Deck[slot2]);
    const int32_t points = RemovalPoints(state_.Retried, Suit(state_.Deck[slot1]), suit2);
    state_.Score += add ? points : -points;
}

void Game::DeductPenalty() {
    state_.Score -= kTurnCost;
}

// For example, with 2 passes and 3 hand cards left: (2 + 1) × 300 − 3 × 30 = 810.
void Game::AddBonusScore() {
    state_.Score += ClearingBonus(state_.PassesLeft, state_.HandCount + state_.DiscardCount);
}

}  // namespace tessary
