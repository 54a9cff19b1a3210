#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <optional>

namespace tessary {

// Where a saved place was taken: on the screen the window now comes back
// to, as it is now (same area, same scale), or elsewhere (another screen,
// another scale, or nobody knows).
enum class SavedOn { ThisScreen, AnotherScreen };

// Where a window brought back from a saved place stands on a screen whose
// free area is available. saved is the window's inner rectangle, as
// QWidget::geometry() gives it; frame is what the window manager adds
// around it, the title bar on top. smallest is the least inner size the
// window takes.
//
// The size is cut to the available area (and raised to smallest). A place
// saved on this very screen whose title bar lies wholly in the area stays
// where it was put, even with its lower part past the screen's edge: the
// player may have put it there. Any other window, and any place saved
// elsewhere, is moved the least way that brings all of it, frame included,
// onto the screen. Nothing (the default place) when the saved size is
// empty or there is no area.
std::optional<QRect> FitSavedPlace(const QRect& available, const QRect& saved,
                                   const QMargins& frame, QSize smallest, SavedOn savedOn);

// The inner size a new window of the wanted size takes on a screen whose
// free area is available: cut to what fits with its frame.
QSize FitDefaultSize(const QRect& available, QSize wanted, const QMargins& frame);

}  // namespace tessary
