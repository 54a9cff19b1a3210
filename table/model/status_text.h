#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/grouped_number.h"
#include "engine/game_state.h"

namespace tessary {

struct Rgb {
    uint8_t R = 0;
    uint8_t G = 0;
    uint8_t B = 0;
    bool operator==(const Rgb&) const = default;
};

namespace colour {
constexpr Rgb kTable{0, 128, 0};
constexpr Rgb kStatusBackground{0, 0, 0};
constexpr Rgb kStatusText{255, 255, 0};
constexpr Rgb kNegativeScore{255, 0, 0};
constexpr Rgb kClearMessage{255, 255, 128};
constexpr Rgb kGameOver{255, 0, 0};
}  // namespace colour

// The pass now being played, 1..3, as the status line shows it.
int PassNumber(const GameState& state);

// The numbers the five status lines show, top to bottom: hand, discard
// pile, field, pass, score.
std::array<int64_t, 5> StatusValues(const GameState& state);

// Status line 0..4 showing `value` (UTF-8).
std::string StatusLine(int index, int64_t value);

// The five status lines, top to bottom (UTF-8).
std::array<std::string, 5> StatusTexts(const GameState& state);

}  // namespace tessary
