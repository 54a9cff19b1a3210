/*
 * Decides where and how large a restored window comes back, from a screen's free area and the
 * frame the window manager adds. Room is the shared first step: the area less the frame's sides,
 * with negative margins counted as zero. FitSavedPlace clamps the saved size into that room, then
 * either keeps the saved corner or clamps it so the framed window lies inside; FitDefaultSize only
 * bounds a fresh size.
 */
#include "app/helpviewer/window_place.h"

#include <algorithm>

namespace tessary {

namespace {

// The room inside the area for a window's inner rectangle.
QSize Room(const QRect& available, const QMargins& frame) {
    return {available.width() - std::max(frame.left(), 0) - std::max(frame.right(), 0),
            available.height() - std::max(frame.top(), 0) - std::max(frame.bottom(), 0)};
}

}  // namespace

std::optional<QRect> FitSavedPlace(const QRect& available, const QRect& saved,
                                   const QMargins& frame, QSize smallest, SavedOn savedOn) {
    const QSize room = Room(available, frame);
    if (available.isEmpty() || saved.isEmpty() || room.width() <= 0 || room.height() <= 0) {
        return std::nullopt;
    }
    // The lower bound is cut to the room so std::clamp always gets low <= high: with room 996 wide
    // and smallest 1200 wide, the width becomes 996.
    const int width =
        std::clamp(saved.width(), std::min(smallest.width(), room.width()), room.width());
    const int height =
        std::clamp(saved.height(), std::min(smallest.height(), room.height()), room.height());

    // In 64 bits: a damaged place may lie near the ends of int.
    const qint64 left = saved.left();
    const qint64 top = saved.top();
    const qint64 bar = std::max(frame.top(), 0);
    // The title bar fills the rows from top - bar to top - 1 above the inner rectangle; all of
    // those rows and the whole width must lie inside the area.
    const bool titleBarShown = left >= available.left() && left + width - 1 <= available.right() &&
                               top - bar >= available.top() && top - 1 <= available.bottom();
    if (savedOn == SavedOn::ThisScreen && titleBarShown) {
        return QRect(saved.topLeft(), QSize(width, height));
    }

    // The width fits the room, so the upper bound here, and the one for y below, is never under
    // the lower bound.
    const qint64 x =
        std::clamp<qint64>(left, qint64{available.left()} + std::max(frame.left(), 0),
                           qint64{available.right()} - std::max(frame.right(), 0) - width + 1);
    // With a 30-pixel bar and an area starting at y 0, a window saved at top 0 moves down to y 30.
    const qint64 y =
        std::clamp<qint64>(top, qint64{available.top()} + bar,
                           qint64{available.bottom()} - std::max(frame.bottom(), 0) - height + 1);
    return QRect(static_cast<int>(x), static_cast<int>(y), width, height);
}

QSize FitDefaultSize(const QRect& available, QSize wanted, const QMargins& frame) {
    const QSize room = Room(available, frame);
    // Without a usable area the wanted size passes through unchanged.
    if (available.isEmpty() || room.width() <= 0 || room.height() <= 0) return wanted;
    return wanted.boundedTo(room);
}

}  // namespace tessary
