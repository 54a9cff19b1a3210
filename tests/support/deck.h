#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "engine/card.h"
#include "engine/game_state.h"

namespace tessary::testing {

// A full deck with the given cards in the given slots; every other slot gets
// the remaining cards in shuffle-number order (C01..C13, D01.., H01.., S01..).
inline std::array<CardCode, kSlotCount> DeckWith(const std::map<int, CardCode>& placed) {
    std::vector<CardCode> rest;
    for (int n = 1; n <= kSlotCount; ++n) rest.push_back(CardFromNumber(n));
    std::array<CardCode, kSlotCount> deck{};
    for (const auto& [slot, code] : placed) {
        deck[slot] = code;
        rest.erase(std::find(rest.begin(), rest.end(), code));
    }
    auto next = rest.begin();
    for (CardCode& code : deck) {
        if (code.empty()) code = *next++;
    }
    return deck;
}

// A deck from its 28 field cards (slot 0 first, row by row) and its 24 hand
// cards (slot 28 first, the first card turned).
inline std::array<CardCode, kSlotCount> DeckOf(const std::vector<const char*>& field,
                                               const std::vector<const char*>& hand) {
    std::array<CardCode, kSlotCount> deck{};
    EXPECT_EQ(field.size(), 28u);
    EXPECT_EQ(hand.size(), 24u);
    for (size_t i = 0; i < field.size() && i < 28; ++i) deck[i] = field[i];
    for (size_t i = 0; i < hand.size() && i < 24; ++i) deck[28 + i] = hand[i];
    return deck;
}

}  // namespace tessary::testing
