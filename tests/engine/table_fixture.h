#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/game.h"
#include "table/model/headless_window.h"
#include "table/model/table_model.h"

namespace tessary::testing {

// All 52 codes in shuffle-number order: C01..C13, D01..D13, H01.., S01..
inline std::vector<CardCode> AllCodes() {
    std::vector<CardCode> codes;
    for (int n = 1; n <= 52; ++n) codes.push_back(CardFromNumber(n));
    return codes;
}

// A deck with the given cards in the given slots; every other slot gets the
// remaining codes in order.
inline std::array<CardCode, kSlotCount> DeckWith(const std::map<int, CardCode>& placed) {
    std::array<CardCode, kSlotCount> deck{};
    std::vector<CardCode> rest = AllCodes();
    for (const auto& [slot, code] : placed) {
        deck[slot] = code;
        rest.erase(std::find(rest.begin(), rest.end(), code));
    }
    auto next = rest.begin();
    for (auto& code : deck) {
        if (code.empty()) code = *next++;
    }
    return deck;
}

// A game on a headless table, dealt from a fixed deck and laid out once as
// the window's first display does.
struct TableFixture {
    HeadlessWindow window;
    TableModel model{window};
    Game game{model, std::make_unique<SeededDraws>(1)};
    GameState& state = game.State;

    TableFixture() { window.Settings = {0, 2, 0}; }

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
        const int k = TopOfHand(state);
        for (int s = kFirstHandSlot; s <= kLastSlot; ++s) {
            if (state.Deck[s] == state.Hand[k]) {
                Press(s);
                return;
            }
        }
        FAIL() << "no hand card left to turn";
    }
    int SlotOf(const CardCode& code) const {
        for (int s = 0; s < kSlotCount; ++s) {
            if (state.Deck[s] == code) return s;
        }
        return -1;
    }
    const Sprite& SpriteOf(int slot) const { return model.Sprites()[slot]; }
};

}  // namespace tessary::testing
