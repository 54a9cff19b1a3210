#pragma once

#include <QSize>

namespace tessary {

// Where the main window first opens, from the screen size in pixels: an
// outer size of 10005 × 8280 twips when the screen has room for it;
// otherwise the screen's width or height, with the window against that edge.
struct InitialPlacement {
    QSize Outer;          // frame included, in pixels
    bool AtLeft = false;  // the screen was too narrow: left edge at the screen's
    bool AtTop = false;   // the screen was too low: top edge at the screen's
};

InitialPlacement ChooseInitialPlacement(const QSize& screen);

// The smallest outer size the window may take, in pixels.
QSize MinimumOuterSize();

}  // namespace tessary
