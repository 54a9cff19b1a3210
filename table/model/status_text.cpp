#include "table/model/status_text.h"

#include <algorithm>

namespace tessary {

int PassNumber(const GameState& state) {
    // The pass count drops when the last hand card turns, while that pass is
    // still being played out; with at most one card left add it back.
    const int base = state.HandCount >= 2 ? state.PassesLeft : std::min(state.PassesLeft + 1, 3);
    return std::min(4 - base, 3);
}

std::array<int64_t, 5> StatusValues(const GameState& state) {
    return {state.HandCount, state.DiscardCount, state.FieldCount, PassNumber(state), state.Score};
}

std::string StatusLine(int index, int64_t value) {
    switch (index) {
        case 0:
            return "手札 : " + std::to_string(value) + " 枚";
        case 1:
            return "捨札 : " + std::to_string(value) + " 枚";
        case 2:
            return "場札 : " + std::to_string(value) + " 枚";
        case 3:
            return "回数 : " + std::to_string(value) + " 回目";
        default:
            return "得点 : " + GroupedNumber(value) + " 点";
    }
}

std::array<std::string, 5> StatusTexts(const GameState& state) {
    const auto values = StatusValues(state);
    std::array<std::string, 5> texts;
    for (int i = 0; i < 5; ++i) texts[i] = StatusLine(i, values[i]);
    return texts;
}

}  // namespace tessary
