#pragma once

#include <cmath>
#include <cstdint>

namespace tessary {

// Positions and sizes on the table and in the dialogs are in twips, 1/1440
// inch: 15 twips make one pixel at 96 dots per inch.
inline constexpr double kTwipsPerPixel = 15;

// A position in whole twips: an exact half goes to the even neighbour, as
// nearbyint does in the default rounding mode. Adding and taking away 1.5 ×
// 2^52 makes the floating-point unit round the value itself, with no library
// call: this runs at every step of every card move.
constexpr int32_t RoundTwips(double value) {
    constexpr double kShift = 6755399441055744.0;  // 1.5 * 2^52
    return static_cast<int32_t>((value + kShift) - kShift);
}

// A place on the table, in twips from the client area's top left corner.
struct TwipPoint {
    double Left = 0;
    double Top = 0;
};

// Whole pixels for twips, the one conversion of the table, the main window
// and the dialogs: to the nearest pixel, an exact half away from zero.
inline int TwipsToPixels(double twips) {
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

}  // namespace tessary
