#pragma once

#include <cstdint>

namespace tessary {

// A position in whole twips: an exact half goes to the even neighbour, as
// nearbyint does in the default rounding mode. Adding and taking away 1.5 ×
// 2^52 makes the floating-point unit round the value itself, with no library
// call: this runs at every step of every card move.
constexpr int32_t RoundTwips(double value) {
    constexpr double kShift = 6755399441055744.0;  // 1.5 * 2^52
    return static_cast<int32_t>((value + kShift) - kShift);
}

}  // namespace tessary
