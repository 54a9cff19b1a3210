#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/game.h"
#include "engine/queries.h"
#include "table/model/headless_window.h"
#include "table/model/table_model.h"
#include "tests/support/deck.h"

namespace tessary::testing {

// A game on a headless table, dealt from a fixed deck and laid out once as
// the window's first display does.
struct TableFixture {
    HeadlessWindow window;
    TableModel model{window, window};
    Game game{model, window, std::make_unique<SeededDraws>(1)};
    GameState& state = game.State;

    TableFixture() { window.Options = {0, 2, 0}; }

    void DealDeck(const std::array<CardCode, kSlotCount>& deck) {
        game.InitGame();
        state.Deck = deck;
        game.DealCards();
        model.Relayout(state.LastMove);
    }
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
