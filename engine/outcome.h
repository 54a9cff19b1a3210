#pragma once

#include <cstdint>

#include "engine/game_state.h"

namespace tessary {

// What the table shows of a rule's work. The rules change the state and
// report the move; the table then runs that move's steps and shows the state.
enum class TableMove : int16_t {
    None,         // nothing moves: what changed shows at once
    Deal,         // a deal laid out (new game, or the first deal again)
    Retry,        // the table emptied, then the same deal laid out
    Removal,      // Card1 (and Card2) fall off the table
    Turn,         // Card2 (the old current card) to the discard pile, Card1 to the current spot
    NextPass,     // the hand gathered from the current spot and the discard pile
    UndoTurn,     // Undone's cards back to the hand and the current spot
    UndoRemoval,  // Undone's cards rise back to where they lay
};

struct Outcome {
    TableMove Shown = TableMove::None;
    // The cards moved; with no move, the cards a pick or an unpick changed
    // (none: the table looks at every card).
    int16_t Card1 = kNoSlot;
    int16_t Card2 = kNoSlot;
    // The move an undo took back.
    LastMoveRecord Undone;
    // The rules refused the press, or the game has just ended: the alert sound.
    bool Beep = false;
};

// A move for the table to show.
inline Outcome Shows(TableMove move, int16_t card1 = kNoSlot, int16_t card2 = kNoSlot) {
    Outcome outcome;
    outcome.Shown = move;
    outcome.Card1 = card1;
    outcome.Card2 = card2;
    return outcome;
}

// A press the rules refuse: nothing moves, the alert sounds.
inline Outcome Refused() {
    Outcome outcome;
    outcome.Beep = true;
    return outcome;
}

}  // namespace tessary
