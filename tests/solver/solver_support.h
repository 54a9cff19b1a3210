#pragma once

// Shared by the solver's tests: decks written as script lines, and lines played
// through the replay tool's session from the start they were solved from.

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "engine/solver/solver.h"
#include "replay/replay_session.h"
#include "tests/support/deck.h"

namespace tessary::testing {

inline std::string DeckLine(const std::array<CardCode, kSlotCount>& deck) {
    std::string line = "deck";
    for (const CardCode& code : deck) {
        line += ' ';
        line += code.view();
    }
    return line + "\n";
}

inline std::string Script(const std::vector<std::string>& actions) {
    std::string text;
    for (const std::string& action : actions) text += action + "\n";
    return text;
}

// A replay session that has run `script` to its end.
struct Played {
    ReplaySession Session;
    std::string Output;
    int Status = 0;

    explicit Played(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        std::ostringstream err;
        Status = Session.Run(in, out, err);
        Output = out.str() + err.str();
    }
    const GameState& state() const { return Session.Table()->State(); }
};

// Plays `solution`'s line after `start` and checks that the game ends as the
// solver said: at its best score, cleared when it can be cleared, with
// every press taken (the one beep is the end of the game).
inline ::testing::AssertionResult LineEndsAsSaid(const std::string& start,
                                                 const solver::Solution& solution) {
    const Played before(start);
    const Played after(start + Script(solution.Line));
    if (after.Status != 0) return ::testing::AssertionFailure() << after.Output;
    const GameState& s = after.state();
    if (s.Score != solution.Best) {
        return ::testing::AssertionFailure()
               << "score " << s.Score << ", the solver said " << solution.Best;
    }
    if (s.GameOverFlag == false) return ::testing::AssertionFailure() << "the game goes on";
    if ((s.FieldCount == 0) != solution.Clearable) {
        return ::testing::AssertionFailure()
               << "field left " << s.FieldCount << ", clearable " << solution.Clearable;
    }
    const int beeps = after.Session.Window().Beeps - before.Session.Window().Beeps;
    if (beeps != 1) return ::testing::AssertionFailure() << beeps << " beeps along the line";
    return ::testing::AssertionSuccess();
}

}  // namespace tessary::testing
