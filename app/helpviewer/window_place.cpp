#include "app/helpviewer/window_place.h"

#include <algorithm>

namespace tessary {

std::optional<QRect> FitSavedPlace(const QRect& available, const QRect& saved, int titleBarHeight,
                                   QSize smallest) {
    const int bar = std::max(titleBarHeight, 0);
    if (available.isEmpty() || saved.isEmpty() || available.height() <= bar) return std::nullopt;
    const QSize room(available.width(), available.height() - bar);
    const int width =
        std::clamp(saved.width(), std::min(smallest.width(), room.width()), room.width());
    const int height =
        std::clamp(saved.height(), std::min(smallest.height(), room.height()), room.height());

    // In 64 bits: a damaged place may lie near the ends of int.
    const qint64 left = saved.left();
    const qint64 top = saved.top();
    const bool titleBarShown = left >= available.left() && left + width - 1 <= available.right() &&
                               top - bar >= available.top() && top - 1 <= available.bottom();
    if (titleBarShown) return QRect(saved.topLeft(), QSize(width, height));

    const qint64 x = std::clamp<qint64>(left, available.left(), available.right() - width + 1);
    const qint64 y =
        std::clamp<qint64>(top, qint64{available.top()} + bar, available.bottom() - height + 1);
    return QRect(static_cast<int>(x), static_cast<int>(y), width, height);
}

}  // namespace tessary
