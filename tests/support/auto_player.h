#pragma once

#include <cstdint>
#include <random>

#include "engine/game.h"
#include "table/model/table_model.h"

namespace tessary {

// A simple player for tests and benchmarks: removes a king or a pair when
// it sees one (chosen at random among those there are), otherwise turns the
// hand or starts the next pass, always through the same presses a player
// makes on the table.
class AutoPlayer {
  public:
    AutoPlayer(Game& game, const TableModel& model, uint32_t seed)
        : game_(game), model_(model), rng_(seed) {}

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
    Game& game_;
    const TableModel& model_;
    std::mt19937 rng_;
};

}  // namespace tessary
