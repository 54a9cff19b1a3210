/*
 * Builds the rounded card outline and paints the blank white card with a dark one-pixel edge,
 * which DrawFace and DrawBack then draw over.
 */
#include "art/card_shape.h"

#include <QPen>

namespace tessary::cardart {

QPainterPath CardOutline() {
    QPainterPath path;
    path.addRoundedRect(QRectF(0.5, 0.5, kCardWidth - 1.0, kCardHeight - 1.0), 4.0, 4.0);
    return path;
}

void PaintBlankCard(QPainter& painter) {
    const QPainterPath outline = CardOutline();
    painter.fillPath(outline, kCardWhite);
    painter.strokePath(outline, QPen(kCardOutline, 1.0));
}

}  // namespace tessary::cardart
