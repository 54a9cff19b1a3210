#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

namespace tessary::cardart {

inline constexpr int kCardWidth = 66;
inline constexpr int kCardHeight = 101;
inline constexpr int kRanks = 13;

// The table's green, under the hand-spot markers.
inline const QColor kTableGreen(0, 128, 0);
inline const QColor kCardOutline(28, 28, 28);
inline const QColor kCardWhite(255, 255, 255);

// The rounded outline of a card, its edge running through the middle of the
// outermost pixels so that a one-pixel pen covers exactly those pixels.
QPainterPath CardOutline();

// White card with rounded corners and a thin dark edge; outside the corners
// the picture stays transparent, so that what lies beneath shows there.
void PaintBlankCard(QPainter& painter);

}  // namespace tessary::cardart
