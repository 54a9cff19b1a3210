#include "table/window/initial_placement.h"

#include <cmath>

#include "table/model/layout.h"

namespace tessary {

namespace {
constexpr double kStartOuterWidth = 10005;
constexpr double kStartOuterHeight = 8280;

int ToPixel(double twips) {
    return static_cast<int>(std::lround(twips / measure::kTwipsPerPixel));
}
}  // namespace

InitialPlacement ChooseInitialPlacement(const QSize& screen) {
    const bool wide = screen.width() * measure::kTwipsPerPixel >= kStartOuterWidth;
    const bool tall = screen.height() * measure::kTwipsPerPixel >= kStartOuterHeight;
    return {QSize(wide ? ToPixel(kStartOuterWidth) : screen.width(),
                  tall ? ToPixel(kStartOuterHeight) : screen.height()),
            !wide, !tall};
}

QSize MinimumOuterSize() {
    return {ToPixel(measure::kMinOuterWidth), ToPixel(measure::kMinOuterHeight)};
}

}  // namespace tessary
