/*
 * Picks the main window's first outer size by comparing the screen, converted to twips, with the
 * start size in width and height separately, and converts the smallest allowed outer size to
 * pixels.
 */
#include "table/window/initial_placement.h"

#include "table/model/layout.h"

namespace tessary {

namespace {
constexpr double kStartOuterWidth = 10005;
constexpr double kStartOuterHeight = 8280;
}  // namespace

InitialPlacement ChooseInitialPlacement(const QSize& screen) {
    // A dimension where the start size does not fit takes the screen's own size, and its flag asks
    // for the window to sit against that edge.
    const bool wide = screen.width() * kTwipsPerPixel >= kStartOuterWidth;
    const bool tall = screen.height() * kTwipsPerPixel >= kStartOuterHeight;
    return {QSize(wide ? TwipsToPixels(kStartOuterWidth) : screen.width(),
                  tall ? TwipsToPixels(kStartOuterHeight) : screen.height()),
            !wide, !tall};
}

QSize MinimumOuterSize() {
    return {TwipsToPixels(measure::kMinOuterWidth), TwipsToPixels(measure::kMinOuterHeight)};
}

}  // namespace tessary
