#pragma once

#include "base/player_options.h"
#include "engine/game_state.h"

namespace tessary {

// What the table needs from the program around it: the alert sound, the
// player's options (animation and shake, read afresh for every move) and
// the score dialog. The program implements it once (app/program_host.h);
// the tests and the replay tool have a headless one
// (table/model/headless_window.h).
class TableHost {
  public:
    virtual ~TableHost() = default;

    // The system alert sound, for a press the rules refuse or a game that ends.
    virtual void Beep() = 0;
    // The options as they stand now.
    virtual Settings CurrentSettings() const = 0;
    // Opens the score dialog modally for the state's PendingResult, Score,
    // ResultDate and ResultTime, and returns when it has closed: a pending
    // result has then been entered into the score table.
    virtual void OpenScoreDialog(const GameState& state) = 0;
};

}  // namespace tessary
