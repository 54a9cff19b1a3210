#pragma once

#include <cstdint>

#include "base/settings.h"
#include "engine/game_state.h"

namespace tessary {

struct ResultStamp {
    double Date = 0;  // whole days since 30 December 1899
    double Time = 0;  // fraction of a day, to the whole second
};

// What the rules need from the program around the table: the alert sound,
// the player's options, the clock, the score to beat and the score dialog.
// The program implements it once (app/program_host.h); the tests and the
// replay tool have a headless one (table/model/headless_window.h).
class GameHost {
  public:
    virtual ~GameHost() = default;

    // The system alert sound, for an action the rules refuse.
    virtual void Beep() = 0;
    // The options as they stand now: read afresh for every turn and move.
    virtual Settings CurrentSettings() const = 0;
    // Today's date and the time of day, for a cleared game.
    virtual ResultStamp Now() const = 0;
    // Points of the tenth row of the score table: the score to beat.
    virtual int32_t TenthScore() const = 0;
    // Opens the score dialog modally for the state's PendingResult, Score,
    // ResultDate and ResultTime; the dialog sets PendingResult back to -1.
    virtual void OpenScoreDialog(GameState& state) = 0;
};

}  // namespace tessary
