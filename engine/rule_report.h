#pragma once

#include <cstdint>

#include "engine/game_state.h"

namespace tessary {

// How the table shows a rule's work. The rules change the state and report
// the move; the table then runs that move's steps and shows the state.
enum class TableMove : int16_t {
    None,         // nothing moves: what changed shows at once
    Deal,         // a deal laid out (new game, the first deal again, or a position set up)
    Retry,        // the table emptied, then the same deal laid out
    Removal,      // Card1 (and Card2) fall off the table
    Turn,         // Card2 (the old current card) to the discard pile, Card1 to the current spot
    NextPass,     // the hand gathered from the current spot and the discard pile
    UndoTurn,     // Undone's cards back to the hand and the current spot
    UndoRemoval,  // Undone's cards rise back to where they lay
};

// What a rule reports to the table: the move to show, the cards it changed
// and whether the alert sounds.
struct RuleReport {
    TableMove Shown = TableMove::None;
    // The cards moved; with no move, the cards a pick or an unpick changed
    // (none: the table looks at every card).
    int16_t Card1 = kNoSlot;
    int16_t Card2 = kNoSlot;
    // The move an undo took back: where its cards go on the table.
    LastMoveRecord Undone;
    // The rules refused the press, or the game has just ended: the alert sound.
    bool Beep = false;
};

// A move for the table to show.
inline RuleReport Shows(TableMove move, int16_t card1 = kNoSlot, int16_t card2 = kNoSlot) {
    RuleReport report;
    report.Shown = move;
    report.Card1 = card1;
    report.Card2 = card2;
    return report;
}

// A press the rules refuse: nothing moves, the alert sounds.
inline RuleReport Refused() {
    RuleReport report;
    report.Beep = true;
    return report;
}

}  // namespace tessary
