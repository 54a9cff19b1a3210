#pragma once

#include <array>
#include <cstdint>

#include "engine/game_state.h"

namespace tessary {

struct ResultStamp {
    double Date = 0;  // whole days since 30 December 1899
    double Time = 0;  // fraction of a day, to the whole second
};

// What the rules ask of the program around them: the clock, the score to
// beat and which deals to make. The program implements it once (app/program_host.h); the tests and
// the replay tool have a headless one (table/model/headless_window.h).
class GameHost {
  public:
    virtual ~GameHost() = default;

    // Today's date and the time of day, for a cleared game.
    virtual ResultStamp Now() const = 0;
    // Points of the tenth row of the score table: the score to beat.
    virtual int32_t TenthScore() const = 0;
    // Whether a freshly shuffled deck may be dealt. One that may not is set
    // aside and the shuffle goes on along the same stream of draws, so the
    // deck dealt depends on the stream alone. Any deck, unless the player
    // asked for deals of a kind.
    virtual bool MayDeal(const std::array<CardCode, kSlotCount>& /*deck*/) { return true; }
};

}  // namespace tessary
