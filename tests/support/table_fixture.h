#pragma once

#include <gtest/gtest.h>

#include <map>

#include "engine/queries.h"
#include "table/model/headless_table.h"
#include "tests/support/deck.h"
#include "tests/support/position_builder.h"

namespace tessary::testing {

// A game on a headless table, dealt from a fixed deck and laid out once as
// the window's first display does; animation and shake off. Presses go
// through the table's input, as the window's do.
struct TableFixture {
    HeadlessTable table{1};
    HeadlessWindow& window = table.Window();
    const TableModel& model = table.Model();
    Game& game = table.CurrentGame();
    const GameState& state = game.State();
    TableInput& input = table.Input();

    TableFixture() { window.Options = {0, 2, 0}; }

    void DealDeck(const std::array<CardCode, kSlotCount>& deck) { table.DealDeck(deck); }
    void Deal(const std::map<int, CardCode>& placed) { DealDeck(DeckWith(placed)); }
    // The game set to a built position and the table laid out for it.
    void SetUp(const PositionBuilder& position) {
        if (const auto built = position.Build()) input.SetUpPosition(*built);
    }

    void Press(int slot, PointerButton button = PointerButton::Primary) {
        input.PressCard(slot, button);
    }
    void DoublePress(int slot) { input.DoublePressCard(slot); }
    // Turns the top card of the hand, as a press on it does.
    void TurnHand() {
        const int16_t top = TopHandSlot(state);
        if (top == kNoSlot) FAIL() << "no hand card left to turn";
        Press(top);
    }
    void Undo() { input.Command(TableCommand::Undo); }
    // Runs a rule directly and shows what it did.
    void Run(const std::function<RuleReport(Game&)>& rule) { input.Run(rule); }
    const Sprite& SpriteOf(int slot) const { return model.Sprites()[slot]; }
};

}  // namespace tessary::testing
