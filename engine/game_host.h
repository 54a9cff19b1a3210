#pragma once

#include <cstdint>

namespace tessary {

struct ResultStamp {
    double Date = 0;  // whole days since 30 December 1899
    double Time = 0;  // fraction of a day, to the whole second
};

// What the rules ask of the program around them: the clock and the score to
// beat. The program implements it once (app/program_host.h); the tests and
// the replay tool have a headless one (table/model/headless_window.h).
class GameHost {
  public:
    virtual ~GameHost() = default;

    // Today's date and the time of day, for a cleared game.
    virtual ResultStamp Now() const = 0;
    // Points of the tenth row of the score table: the score to beat.
    virtual int32_t TenthScore() const = 0;
};

}  // namespace tessary
