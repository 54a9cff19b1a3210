#pragma once

#include <gtest/gtest.h>

#include <map>

#include "engine/queries.h"
#include "table/model/headless_table.h"
#include "tests/support/deck.h"

namespace tessary::testing {

// A game on a headless table, dealt from a fixed deck and laid out once as
// the window's first display does; animation and shake off.
struct TableFixture {
    HeadlessTable table{1};
    HeadlessWindow& window = table.Window();
    TableModel& model = table.Model();
    Game& game = table.CurrentGame();
    GameState& state = game.State;

    TableFixture() { window.Options = {0, 2, 0}; }

    void DealDeck(const std::array<CardCode, kSlotCount>& deck) { table.DealDeck(deck); }
    void Deal(const std::map<int, CardCode>& placed) { DealDeck(DeckWith(placed)); }

    void Press(int slot, int button = 1) {
        game.picCard_MouseDown(static_cast<int16_t>(slot), button);
    }
    // Turns the top card of the hand, as a press on it does.
    void TurnHand() {
        const int16_t top = TopHandSlot(state);
        if (top == kNoSlot) FAIL() << "no hand card left to turn";
        Press(top);
    }
    const Sprite& SpriteOf(int slot) const { return model.Sprites()[slot]; }
};

}  // namespace tessary::testing
