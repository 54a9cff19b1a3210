#pragma once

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

}  // namespace tessary::testing
