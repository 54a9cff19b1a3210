/*
 * Draws the four suit symbols as outlines in a unit square centred on the origin, with y growing
 * downwards, and gives each suit its ink colour. PipAt places any symbol by moving UnitPip's
 * outline, optionally turning it half round, and scaling it. The shape functions only build paths
 * and keep no state.
 */
#include "art/suit_pips.h"

#include <QTransform>

namespace tessary::cardart {

namespace {

// The tip is at y -0.5 and the two lobes reach x ±0.46; a flared stem runs from y 0.26 to a flat
// base at 0.5. The right half is traced downwards and the mirrored left half back up.
QPainterPath SpadeShape() {
    QPainterPath p;
    p.moveTo(0, -0.5);
    p.cubicTo(0.10, -0.30, 0.46, -0.14, 0.46, 0.12);
    p.cubicTo(0.46, 0.29, 0.35, 0.37, 0.24, 0.37);
    p.cubicTo(0.15, 0.37, 0.08, 0.33, 0.04, 0.26);
    p.cubicTo(0.05, 0.38, 0.10, 0.46, 0.20, 0.50);
    p.lineTo(-0.20, 0.50);
    p.cubicTo(-0.10, 0.46, -0.05, 0.38, -0.04, 0.26);
    p.cubicTo(-0.08, 0.33, -0.15, 0.37, -0.24, 0.37);
    p.cubicTo(-0.35, 0.37, -0.46, 0.29, -0.46, 0.12);
    p.cubicTo(-0.46, -0.14, -0.10, -0.30, 0, -0.5);
    p.closeSubpath();
    return p;
}

QPainterPath HeartShape() {
    QPainterPath p;
    // Starts at the dip between the lobes and goes round the right lobe to the point at y 0.5,
    // then back up the mirrored left side.
    p.moveTo(0, -0.27);
    p.cubicTo(0.05, -0.44, 0.17, -0.50, 0.27, -0.50);
    p.cubicTo(0.42, -0.50, 0.50, -0.38, 0.50, -0.22);
    p.cubicTo(0.50, 0.04, 0.20, 0.22, 0, 0.50);
    p.cubicTo(-0.20, 0.22, -0.50, 0.04, -0.50, -0.22);
    p.cubicTo(-0.50, -0.38, -0.42, -0.50, -0.27, -0.50);
    p.cubicTo(-0.17, -0.50, -0.05, -0.44, 0, -0.27);
    p.closeSubpath();
    return p;
}

QPainterPath ClubShape() {
    constexpr qreal r = 0.215;
    QPainterPath p;
    // The top lobe reaches y -0.5 and the side lobes reach x ±0.465. The small circle at the
    // origin fills the gap where the three meet.
    p.addEllipse(QPointF(0, -0.285), r, r);
    p.addEllipse(QPointF(-0.25, 0.07), r, r);
    p.addEllipse(QPointF(0.25, 0.07), r, r);
    p.addEllipse(QPointF(0, 0.0), 0.12, 0.12);
    QPainterPath stem;
    stem.moveTo(-0.045, 0.02);
    stem.cubicTo(-0.045, 0.30, -0.10, 0.44, -0.20, 0.50);
    stem.lineTo(0.20, 0.50);
    stem.cubicTo(0.10, 0.44, 0.045, 0.30, 0.045, 0.02);
    stem.closeSubpath();
    p.addPath(stem);
    // Under the default odd-even rule the overlaps of circles and stem would paint as holes.
    // Winding fill followed by simplified() merges them into one outline.
    p.setFillRule(Qt::WindingFill);
    return p.simplified();
}

QPainterPath DiamondShape() {
    QPainterPath p;
    // A little taller than the other pips, as a diamond looks smaller.
    p.moveTo(0, -0.54);
    p.quadTo(0.14, -0.17, 0.40, 0);
    p.quadTo(0.14, 0.17, 0, 0.54);
    p.quadTo(-0.14, 0.17, -0.40, 0);
    p.quadTo(-0.14, -0.17, 0, -0.54);
    p.closeSubpath();
    return p;
}

}  // namespace

QColor SuitColour(Suit suit) {
    switch (suit) {
        case Suit::Hearts:
        case Suit::Diamonds:
            return QColor(212, 24, 32);
        case Suit::Spades:
        case Suit::Clubs:
            break;
    }
    return QColor(16, 16, 16);
}

QPainterPath UnitPip(Suit suit) {
    switch (suit) {
        case Suit::Spades:
            return SpadeShape();
        case Suit::Hearts:
            return HeartShape();
        case Suit::Clubs:
            return ClubShape();
        case Suit::Diamonds:
            return DiamondShape();
    }
    // Reached only for a value outside the four enumerators, which gets the spade.
    return SpadeShape();
}

QPainterPath PipAt(Suit suit, QPointF centre, qreal height, bool upsideDown) {
    QTransform t;
    t.translate(centre.x(), centre.y());
    // The unit shape is scaled first, then turned about centre. For example, with height 20 at
    // (10, 10), a spade's tip at unit y -0.5 lands at (10, 0), or at (10, 20) when upsideDown is
    // set.
    if (upsideDown) t.rotate(180);
    t.scale(height, height);
    return t.map(UnitPip(suit));
}

}  // namespace tessary::cardart
