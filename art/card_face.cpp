/*
 * Draws one card face, or a strip of all thirteen faces of a suit, on top of the blank card.
 * DrawFace picks the centre by rank: a court picture, the flourished ace of spades, one large pip,
 * or a pip pattern from PipSpots placed by PaintNumberPips. It then paints the corner index twice,
 * the second time turned half a turn about the card's centre. DrawSuitStrip pastes thirteen
 * DrawFace results side by side at the default resolution.
 */
#include "art/card_face.h"

#include "art/art_canvas.h"
#include "art/card_shape.h"
#include "art/court_figures.h"
#include "art/serif_text.h"

#include <QPen>
#include <QString>

#include <vector>

namespace tessary::cardart {

namespace {

// Centres of the three pip columns and of the top and bottom pip rows.
constexpr qreal kLeftColumn = 20.0;
// On the 66-wide card kMiddleColumn is 33 and kRightColumn is 46; kBottomRow is 85, so the pip
// rows span 69 pixels.
constexpr qreal kMiddleColumn = kCardWidth / 2.0;
constexpr qreal kRightColumn = kCardWidth - kLeftColumn;
constexpr qreal kTopRow = 16.0;
constexpr qreal kBottomRow = kCardHeight - kTopRow;
constexpr qreal kPipHeight = 12.5;

// Ranks 2 to 10 come out as digits; 10 is the only two-character text, which PaintIndex gives a
// wider box.
QString RankText(int rank) {
    switch (rank) {
        case 1:
            return QStringLiteral("A");
        case 11:
            return QStringLiteral("J");
        case 12:
            return QStringLiteral("Q");
        case 13:
            return QStringLiteral("K");
        default:
            return QString::number(rank);
    }
}

// Pip centres of the number cards as (column, fraction of the way from the
// top row to the bottom row).
struct PipSpot {
    qreal column;
    qreal down;
};

// Each pattern has as many spots as its rank. For example, 10 is the four corners, left and right
// pips at each third, and middle pips at one sixth and five sixths. Ranks outside 2 to 10 get no
// spots.
std::vector<PipSpot> PipSpots(int rank) {
    constexpr qreal l = kLeftColumn;
    constexpr qreal m = kMiddleColumn;
    constexpr qreal r = kRightColumn;
    constexpr qreal third = 1.0 / 3.0;
    std::vector<PipSpot> corners = {{l, 0}, {r, 0}, {l, 1}, {r, 1}};
    std::vector<PipSpot> spots;
    switch (rank) {
        case 2:
            return {{m, 0}, {m, 1}};
        case 3:
            return {{m, 0}, {m, 0.5}, {m, 1}};
        case 4:
            return corners;
        case 5:
            spots = corners;
            spots.push_back({m, 0.5});
            return spots;
        case 6:
        case 7:
        case 8:
            spots = corners;
            spots.push_back({l, 0.5});
            spots.push_back({r, 0.5});
            // 7 adds one middle pip a quarter of the way down, and 8 adds a second one three
            // quarters down.
            if (rank >= 7) spots.push_back({m, 0.25});
            if (rank == 8) spots.push_back({m, 0.75});
            return spots;
        case 9:
        case 10:
            spots = corners;
            for (qreal d : {third, 2 * third}) {
                spots.push_back({l, d});
                spots.push_back({r, d});
            }
            if (rank == 9) {
                spots.push_back({m, 0.5});
            } else {
                spots.push_back({m, third / 2});
                spots.push_back({m, 1 - third / 2});
            }
            return spots;
        default:
            return {};
    }
}

// Draws the top-left index: the rank text fitted into a box centred on x = 7 (2 to 12 for "10", 3
// to 11 otherwise), with a small suit pip below it at (7, 18).
void PaintIndex(QPainter& painter, Suit suit, int rank, const QFont& serif) {
    const QColor ink = SuitColour(suit);
    const QString text = RankText(rank);
    const qreal width = text.size() > 1 ? 10.0 : 8.0;
    const QPainterPath glyphs = FittedText(text, serif, QRectF(7.0 - width / 2, 3.5, width, 8.5));
    painter.fillPath(glyphs, ink);
    // Mincho strokes are hairline at this size; a thin pen makes them bold.
    painter.strokePath(glyphs, QPen(ink, 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(PipAt(suit, QPointF(7.0, 18.0), 6.5), ink);
}

void PaintNumberPips(QPainter& painter, Suit suit, int rank) {
    for (const PipSpot& spot : PipSpots(rank)) {
        // Maps the fraction onto the rows, e.g. down = 2/3 gives y = 16 + 46 = 62; pips below the
        // middle are flipped, while one exactly at 0.5 stays upright.
        const qreal y = kTopRow + spot.down * (kBottomRow - kTopRow);
        const bool upsideDown = spot.down > 0.5;
        painter.fillPath(PipAt(suit, QPointF(spot.column, y), kPipHeight, upsideDown),
                         SuitColour(suit));
    }
}

// The flourished ace of spades: a large spade with a white inlay, a
// medallion in its body and scrolls beneath.
void PaintGrandSpade(QPainter& painter) {
    const QColor ink = SuitColour(Suit::Spades);
    // The centre is (33, 48.5), two pixels above the card's middle.
    const QPointF centre(kCardWidth / 2.0, kCardHeight / 2.0 - 2.0);
    const qreal height = 40.0;
    painter.fillPath(PipAt(Suit::Spades, centre, height), ink);

    // The inlay follows the body only, not the stem.
    painter.save();
    // The clip ends at 48.5 + 40 * 0.22 = 57.3, which cuts off the white outline of the smaller
    // spade (height 32, nudged 0.8 up).
    painter.setClipRect(QRectF(0, 0, kCardWidth, centre.y() + height * 0.22));
    const QPen inlay(Qt::white, 0.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.strokePath(PipAt(Suit::Spades, centre + QPointF(0, -0.8), height * 0.8), inlay);
    painter.restore();

    // A medallion holding a small spade.
    const QPointF medal = centre + QPointF(0, 2.5);
    painter.setPen(QPen(Qt::white, 0.8));
    painter.setBrush(ink);
    painter.drawEllipse(medal, 6.0, 6.0);
    // Clears the pen and brush set for the medallion, so the painter leaves this function without
    // them.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::NoBrush);
    painter.fillPath(PipAt(Suit::Spades, medal, 8.0), Qt::white);

    // Scrolls curling out from the foot of the stem.
    const QPen scroll(ink, 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // The foot is at y 68; side -1 and 1 mirror each scroll and leaf about the card's middle
    // column.
    const QPointF foot = centre + QPointF(0, height / 2 - 0.5);
    for (int side : {-1, 1}) {
        QPainterPath curl;
        const QPointF start = foot + QPointF(side * 7.5, 0);
        curl.moveTo(start);
        curl.cubicTo(foot + QPointF(side * 14, 1.2), foot + QPointF(side * 20, 0.5),
                     foot + QPointF(side * 21, -4.5));
        curl.cubicTo(foot + QPointF(side * 21.5, -8), foot + QPointF(side * 17.5, -8.5),
                     foot + QPointF(side * 17, -6));
        curl.cubicTo(foot + QPointF(side * 16.5, -4), foot + QPointF(side * 18.5, -3.5),
                     foot + QPointF(side * 19, -5));
        painter.strokePath(curl, scroll);
        QPainterPath leaf;
        leaf.moveTo(foot + QPointF(side * 11, 0.8));
        leaf.quadTo(foot + QPointF(side * 12, 4.5), foot + QPointF(side * 16, 4.0));
        leaf.quadTo(foot + QPointF(side * 14, 1.5), foot + QPointF(side * 11, 0.8));
        painter.fillPath(leaf, ink);
    }
}

}  // namespace

QImage DrawFace(Suit suit, int rank, const QFont& serif, Resolution resolution) {
    const QSize card(kCardWidth, kCardHeight);
    return RenderSupersampled(card, resolution, [&](QPainter& painter) {
        PaintBlankCard(painter);
        // The tests run in order: ranks 11 to 13 are court pictures, and the ace of spades is
        // checked before the general ace.
        if (rank >= 11) {
            PaintCourtPicture(painter, suit, rank);
        } else if (rank == 1 && suit == Suit::Spades) {
            PaintGrandSpade(painter);
        } else if (rank == 1) {
            painter.fillPath(PipAt(suit, QPointF(kCardWidth / 2.0, kCardHeight / 2.0), 26.0),
                             SuitColour(suit));
        } else {
            PaintNumberPips(painter, suit, rank);
        }
        // The indexes are painted after the centre picture so they lie on top of it.
        PaintIndex(painter, suit, rank, serif);
        painter.save();
        // Translating and then rotating by 180 maps (x, y) to (66 - x, 101 - y), so the index pip
        // at (7, 18) lands at (59, 83), upside down.
        painter.translate(kCardWidth, kCardHeight);
        painter.rotate(180);
        PaintIndex(painter, suit, rank, serif);
        painter.restore();
    });
}

QImage DrawSuitStrip(Suit suit, const QFont& serif) {
    // Starts transparent so the area outside each face's rounded corners stays see-through; the
    // faces are drawn at ratio 1 whatever the screen.
    QImage strip(kCardWidth * kRanks, kCardHeight, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    for (int rank = 1; rank <= kRanks; ++rank) {
        painter.drawImage((rank - 1) * kCardWidth, 0, DrawFace(suit, rank, serif));
    }
    return strip;
}

}  // namespace tessary::cardart
