#pragma once

#include <cstdint>
#include <random>

#include "table/model/headless_table.h"
#include "table/model/table_input.h"
#include "table/model/table_model.h"

namespace tessary {

// A simple player for tests and benchmarks: removes a king or a pair when
// it sees one (chosen at random among those there are), otherwise turns the
// hand or starts the next pass, always through the same presses a player
// makes on the table.
class AutoPlayer {
  public:
    AutoPlayer(TableInput& input, const GameState& state, const TableModel& model, uint32_t seed)
        : input_(input), state_(state), model_(model), rng_(seed) {}
    AutoPlayer(HeadlessTable& table, uint32_t seed)
        : AutoPlayer(table.Input(), table.State(), table.Model(), seed) {}

    // Presses the cards of a removal if there is one; returns whether it did.
    bool PlayARemoval();
    // Unpicks what is picked, then turns the top hand card or starts the
    // next pass; returns whether anything could be done.
    bool MoveTheHandOn();
    // One step of a game: a removal if there is one, else the hand moves on.
    bool Step() { return PlayARemoval() || MoveTheHandOn(); }
    // Plays until the game ends; returns the number of steps taken, or -1
    // if it had not ended after `maxSteps`.
    int PlayToEnd(int maxSteps = 400);

  private:
    void UnpickAll();

    TableInput& input_;
    const GameState& state_;
    const TableModel& model_;
    std::mt19937 rng_;
};

}  // namespace tessary
