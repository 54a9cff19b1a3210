#include "art/program_icon.h"

#include "art/art_canvas.h"
#include "art/card_shape.h"
#include "art/suit_pips.h"

#include <QPainterPathStroker>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace tessary::cardart {

namespace {

const QColor kTileEdge(0, 80, 0);
const QColor kMiniCardEdge(20, 20, 20);
const QColor kBackBlue(32, 72, 220);
const QColor kBackStripe(0, 200, 236);

// A pyramid of rows of cards in whole pixels: backs above, faces in the
// lowest row. Each drawn size has its own so that every edge falls on a
// pixel boundary; two rows below 32 pixels, where three would not read.
struct PyramidLayout {
    int size;
    int rows;
    int cardWidth;
    int cardHeight;
    int gap;      // between neighbours in a row
    int rowStep;  // from the top of one row to the top of the next
    int top;      // of the highest card
};

constexpr std::array kLayouts = {
    PyramidLayout{16, 2, 6, 8, 2, 6, 1},      PyramidLayout{22, 2, 8, 11, 2, 7, 2},
    PyramidLayout{24, 2, 10, 14, 2, 8, 1},    PyramidLayout{32, 3, 8, 12, 2, 6, 4},
    PyramidLayout{48, 3, 12, 18, 2, 9, 6},    PyramidLayout{64, 3, 16, 24, 4, 12, 8},
    PyramidLayout{128, 3, 32, 48, 8, 24, 16}, PyramidLayout{256, 3, 64, 96, 16, 48, 32},
};

// For a size without a layout of its own: the 32-pixel one, scaled.
PyramidLayout LayoutFor(int size) {
    for (const PyramidLayout& layout : kLayouts) {
        if (layout.size == size) return layout;
    }
    const auto scaled = [size](int units) { return units * size / 32; };
    return {size, 3, scaled(8), scaled(12), scaled(2), scaled(6), scaled(4)};
}

// The green tile under the cards; its edge lies inside the square.
void PaintTile(QPainter& painter, qreal size, qreal radius, qreal edge) {
    QPainterPath tile;
    tile.addRoundedRect(QRectF(edge / 2, edge / 2, size - edge, size - edge), radius, radius);
    painter.fillPath(tile, kTableGreen);
    painter.strokePath(tile, QPen(kTileEdge, edge));
}

// One card: face up with a large pip of suit, or its back in blue with light
// diagonal stripes stripeStep apart (none when 0). The dark outline, edge
// wide, lies inside card.
void PaintMiniCard(QPainter& painter, const QRectF& card, qreal radius, qreal edge, bool faceUp,
                   Suit suit, qreal pipHeight, qreal stripeStep) {
    QPainterPath body;
    body.addRoundedRect(card.adjusted(edge / 2, edge / 2, -edge / 2, -edge / 2), radius, radius);
    painter.fillPath(body, kCardWhite);
    if (faceUp) {
        painter.fillPath(PipAt(suit, card.center(), pipHeight), SuitColour(suit));
    } else {
        const qreal border = std::round(card.width() * 0.15);
        QPainterPath field;
        field.addRect(card.adjusted(border, border, -border, -border));
        painter.fillPath(field, kBackBlue);
        // Stripes rising to the right, cut to the blue field as shapes (no
        // clipping, which the vector form could not carry).
        QPainterPathStroker stroker;
        stroker.setWidth(stripeStep * 0.375);
        stroker.setCapStyle(Qt::FlatCap);
        for (qreal d = -card.height(); stripeStep > 0 && d < card.width(); d += stripeStep) {
            QPainterPath line;
            line.moveTo(card.left() + d, card.bottom());
            line.lineTo(card.left() + d + card.height(), card.top());
            painter.fillPath(stroker.createStroke(line).intersected(field), kBackStripe);
        }
    }
    painter.strokePath(body, QPen(kMiniCardEdge, edge));
}

void PaintPyramid(QPainter& painter, const PyramidLayout& layout) {
    const qreal size = layout.size;
    PaintTile(painter, size, size * 5 / 32, std::max(1.0, std::round(size / 32)));
    const qreal w = layout.cardWidth;
    const QSizeF card(w, layout.cardHeight);
    const qreal radius = w * 0.15;
    const qreal edge = std::max(1.0, std::round(w * 0.075));
    const qreal pip = w * 0.7;
    const qreal stripes = w >= 8 ? w * 0.3 : 0.0;
    const qreal step = w + layout.gap;
    // The faces of the lowest row, left to right.
    constexpr std::array kTwo = {Suit::Hearts, Suit::Spades};
    constexpr std::array kThree = {Suit::Hearts, Suit::Spades, Suit::Diamonds};
    for (int row = 0; row < layout.rows; ++row) {
        const qreal left = (size - (row * step + w)) / 2;
        const bool faceUp = row == layout.rows - 1;
        for (int i = 0; i <= row; ++i) {
            const auto index = static_cast<std::size_t>(i);
            const Suit suit = layout.rows == 2 ? kTwo[index] : kThree[index];
            const QRectF place(QPointF(left + i * step, layout.top + row * layout.rowStep), card);
            PaintMiniCard(painter, place, radius, edge, faceUp, suit, pip, stripes);
        }
    }
}

}  // namespace

void PaintProgramIcon(QPainter& painter, int size) {
    PaintPyramid(painter, LayoutFor(size));
}

QImage DrawProgramIcon(int size) {
    return RenderSupersampled(QSize(size, size),
                              [size](QPainter& painter) { PaintProgramIcon(painter, size); });
}

}  // namespace tessary::cardart
