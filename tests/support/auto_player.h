#pragma once

#include <cstdint>
#include <random>

#include "table/model/headless_table.h"
#include "table/model/table_input.h"
#include "table/model/table_model.h"
#include "tests/support/player_habit.h"

namespace tessary {

// A player for tests and benchmarks that plays on the table's input, as the
// window does: removes a king or a pair when it sees one, otherwise turns
// the hand or starts the next pass (tests/support/player_habit.h).
class AutoPlayer {
  public:
    AutoPlayer(TableInput& input, const GameState& state, const TableModel& model, uint32_t seed,
               Habit habit = Habit::AtRandom)
        : input_(input), state_(state), model_(model), rng_(seed), habit_(habit) {}
    AutoPlayer(HeadlessTable& table, uint32_t seed, Habit habit = Habit::AtRandom)
        : AutoPlayer(table.Input(), table.State(), table.Model(), seed, habit) {}

    // One step of a game; returns whether anything could be done.
    bool Step();
    // Plays until the game ends; returns the number of steps taken, or -1
    // if it had not ended after `maxSteps`.
    int PlayToEnd(int maxSteps = 400);

  private:
    TableInput& input_;
    const GameState& state_;
    const TableModel& model_;
    std::mt19937 rng_;
    Habit habit_;
};

}  // namespace tessary
