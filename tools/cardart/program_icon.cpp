/*
 * Draws the program icon on a 32-unit square: a rounded green tile with a pyramid of 1, 2 and 3
 * small cards. The top two rows show striped backs and the bottom row shows heart, spade and
 * diamond pips. The painter is scaled from units to the requested pixel size, and
 * RenderSupersampled smooths the result.
 */
#include "program_icon.h"

#include "art_canvas.h"
#include "card_shape.h"
#include "suit_pips.h"

#include <QPen>

#include <array>

namespace tessary::cardart {

namespace {

// Everything below is laid out on a 32-unit square.
constexpr qreal kUnits = 32.0;
constexpr qreal kCardW = 8.4;
constexpr qreal kCardH = 11.6;
// kStepX exceeds kCardW by 0.6, leaving a gap between neighbours.
constexpr qreal kStepX = 9.0;
// kStepY is less than kCardH, so each row covers 5.2 units of the row above.
constexpr qreal kStepY = 6.4;

void PaintMiniCard(QPainter& painter, QPointF topLeft, bool faceUp, Suit suit) {
    const QRectF card(topLeft, QSizeF(kCardW, kCardH));
    QPainterPath body;
    body.addRoundedRect(card, 1.2, 1.2);
    painter.fillPath(body, Qt::white);
    if (faceUp) {
        painter.fillPath(PipAt(suit, card.center(), 5.6), SuitColour(suit));
    } else {
        QPainterPath inner;
        // The blue back is inset 1.3 units, leaving a white border.
        inner.addRect(card.adjusted(1.3, 1.3, -1.3, -1.3));
        painter.fillPath(inner, QColor(32, 72, 220));
        painter.save();
        painter.setClipPath(inner);
        const QPen stripe(QColor(0, 200, 236), 0.9);
        // Each stripe rises kCardH over a run of kCardH; starting at -kCardH and running past
        // kCardW + kCardH lets the stripes cover the whole clipped area.
        for (qreal d = -kCardH; d < kCardW + kCardH; d += 2.4) {
            QPainterPath line;
            line.moveTo(card.left() + d, card.bottom());
            line.lineTo(card.left() + d + kCardH, card.top());
            painter.strokePath(line, stripe);
        }
        painter.restore();
    }
    // The outline is stroked last, so it lies over the fill and the stripes.
    painter.strokePath(body, QPen(QColor(20, 20, 20), 0.6));
}

}  // namespace

QImage DrawProgramIcon(int size) {
    return RenderSupersampled(QSize(size, size), [size](QPainter& painter) {
        painter.scale(size / kUnits, size / kUnits);
        QPainterPath tile;
        // The 0.5 inset keeps the 1-unit outline inside the 32-unit square.
        tile.addRoundedRect(QRectF(0.5, 0.5, kUnits - 1, kUnits - 1), 5.0, 5.0);
        painter.fillPath(tile, kTableGreen);
        painter.strokePath(tile, QPen(QColor(0, 80, 0), 1.0));

        // Centres the three rows: (32 - (2*6.4 + 11.6)) / 2 = 3.8.
        const qreal top = (kUnits - (2 * kStepY + kCardH)) / 2;
        constexpr std::array kFront = {Suit::Hearts, Suit::Spades, Suit::Diamonds};
        for (int row = 0; row < 3; ++row) {
            const qreal rowWidth = row * kStepX + kCardW;
            // Each row is centred on its own: the bottom row is 2*9 + 8.4 = 26.4 wide, so it
            // starts at 2.8.
            const qreal left = (kUnits - rowWidth) / 2;
            for (int i = 0; i <= row; ++i) {
                const bool faceUp = row == 2;
                PaintMiniCard(painter, QPointF(left + i * kStepX, top + row * kStepY), faceUp,
                              kFront[static_cast<std::size_t>(i)]);
            }
        }
    });
}

}  // namespace tessary::cardart
