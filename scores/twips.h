#pragma once

#include <cmath>

namespace tessary {

// Dialog geometry is laid down in twips; 15 twips are one pixel at 96 dpi.
// An exact half rounds to the even neighbour (the default rounding mode).
inline int TwipsToPixels(double twips) {
    return static_cast<int>(std::nearbyint(twips / 15.0));
}

}  // namespace tessary
