#pragma once

#include <cstdint>

namespace tessary {

// A position in whole twips: an exact half goes to the even neighbour (the
// same as nearbyint in the default rounding mode, without a library call,
// since this runs at every step of every card move).
constexpr int32_t RoundTwips(double value) {
    const auto truncated = static_cast<int64_t>(value);
    const int64_t floor = static_cast<double>(truncated) > value ? truncated - 1 : truncated;
    const double fraction = value - static_cast<double>(floor);
    int64_t whole = floor;
    if (fraction > 0.5 || (fraction == 0.5 && (whole & 1) != 0)) ++whole;
    return static_cast<int32_t>(whole);
}

}  // namespace tessary
