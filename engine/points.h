#pragma once

#include <cstdint>

namespace tessary {

// What a turn of the hand costs.
constexpr int32_t kTurnCost = 10;

// The points of a removal: a base of 30 (15 on a retried deal) times 1 for a
// king alone (suit2 '\0'), 5 for two cards of one suit, 3 for one colour, 2
// otherwise.
int32_t RemovalPoints(bool retried, char suit1, char suit2);

// The bonus for clearing the field, from the passes left and the hand cards
// still on the table (the current card and the discard pile included).
constexpr int32_t ClearingBonus(int passesLeft, int handCardsLeft) {
    return (passesLeft + 1) * 300 - handCardsLeft * 30;
}

}  // namespace tessary
