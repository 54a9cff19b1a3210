#pragma once

#include <QRect>
#include <QSize>
#include <optional>

namespace tessary {

// Where a window brought back from a saved place stands on a screen whose
// free area is available. saved is the window's inner rectangle, as
// QWidget::geometry() gives it; its title bar, titleBarHeight high, stands
// above it. smallest is the least inner size the window takes.
//
// The size is cut to the available area (and raised to smallest). A window
// whose title bar lies wholly in the area stays where it was put, even with
// its lower part past the screen's edge; any other is moved the least way
// that brings all of it onto the screen. Nothing (the default place) when
// the saved size is empty or there is no area.
std::optional<QRect> FitSavedPlace(const QRect& available, const QRect& saved, int titleBarHeight,
                                   QSize smallest);

}  // namespace tessary
