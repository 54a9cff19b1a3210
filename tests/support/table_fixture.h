#pragma once

#include <gtest/gtest.h>

#include <map>

#include "engine/queries.h"
#include "table/model/headless_table.h"
#include "tests/support/deck.h"

namespace tessary::testing {

// A game on a headless table, dealt from a fixed deck and laid out once as
// the window's first display does; animation and shake off. Presses go
// through the table's input, as the window's do.
struct TableFixture {
    HeadlessTable table{1};
    HeadlessWindow& window = table.Window();
    const TableModel& model = table.Model();
    Game& game = table.CurrentGame();
    GameState& state = game.State;
    TableInput& input = table.Input();

    TableFixture() { window.Options = {0, 2, 0}; }

    void DealDeck(const std::array<CardCode, kSlotCount>& deck) { table.DealDeck(deck); }
    void Deal(const std::map<int, CardCode>& placed) { DealDeck(DeckWith(placed)); }

    void Press(int slot, int button = 1) { input.PressCard(slot, button); }
    void DoublePress(int slot) { input.DoublePressCard(slot); }
    // Turns the top card of the hand, as a press on it does.
    void TurnHand() {
        const int16_t top = TopHandSlot(state);
        if (top == kNoSlot) FAIL() << "no hand card left to turn";
        Press(top);
    }
    // Runs a rule directly and shows what it did, to set up a position.
    void Run(const std::function<Outcome(Game&)>& rule) { input.Run(rule); }
    // Shows the state as it now stands, after a test has changed it by hand.
    void ShowState() {
        input.Run([](Game&) { return Outcome{}; });
    }
    const Sprite& SpriteOf(int slot) const { return model.Sprites()[slot]; }
};

}  // namespace tessary::testing
