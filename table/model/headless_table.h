#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/game.h"
#include "table/model/headless_window.h"
#include "table/model/table_input.h"
#include "table/model/table_model.h"

namespace tessary {

// A game on a table without a window, put together as the main window puts
// its own: the headless window and host, the table model over them, the
// game and the input that leads from one to the other. The deals lay the
// table out once afterwards, as the window's first display does. Tests,
// benchmarks, the replay tool and the help's table picture play on it.
class HeadlessTable {
  public:
    // Without a draw source the game shuffles from a clock-seeded generator.
    explicit HeadlessTable(std::unique_ptr<DrawSource> draws = nullptr)
        : game_(window_, std::move(draws)) {}
    // Shuffles from a fixed stream seeded `seed`.
    explicit HeadlessTable(uint32_t seed) : HeadlessTable(std::make_unique<SeededDraws>(seed)) {}
    HeadlessTable(const HeadlessTable&) = delete;
    HeadlessTable& operator=(const HeadlessTable&) = delete;

    HeadlessWindow& Window() { return window_; }
    const HeadlessWindow& Window() const { return window_; }
    const TableModel& Model() const { return model_; }
    Game& CurrentGame() { return game_; }
    const Game& CurrentGame() const { return game_; }
    const GameState& State() const { return game_.State(); }
    // Where every press and command goes.
    TableInput& Input() { return input_; }

    // A new game, shuffled and dealt, then laid out.
    void DealNew() {
        input_.DealNew();
        Relayout();
    }
    // The given deck dealt, then laid out.
    void DealDeck(const std::array<CardCode, kSlotCount>& deck) {
        input_.DealDeck(deck);
        Relayout();
    }
    // The window has a new size (or is shown): the table follows it.
    void Relayout() { input_.Relayout(); }

  private:
    HeadlessWindow window_;
    TableModel model_{window_, window_};
    Game game_;
    TableInput input_{game_, model_, window_};
};

}  // namespace tessary
