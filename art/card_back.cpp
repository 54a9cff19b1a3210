#include "art/card_back.h"

#include "art/art_canvas.h"
#include "art/card_shape.h"
#include "art/serif_text.h"

#include <QPen>

#include <array>

namespace tessary::cardart {

namespace {

const std::array kBandColours = {QColor(236, 28, 36), QColor(255, 222, 0), QColor(32, 72, 220),
                                 QColor(0, 200, 236)};
constexpr qreal kBandWidth = 4.0;

// Diagonal bands rising to the right, repeating red, yellow, blue, cyan.
void PaintBands(QPainter& painter, const QRectF& area) {
    painter.save();
    painter.setClipRect(area);
    // Bands are the strips between the lines x + y = k * width (in pixels
    // along the x axis); each is a parallelogram across the whole area.
    const qreal span = area.width() + area.height();
    const int count = static_cast<int>(span / kBandWidth) + 2;
    for (int k = 0; k < count; ++k) {
        const qreal a = area.left() + area.top() + k * kBandWidth;
        QPolygonF band;
        band << QPointF(a - area.top(), area.top())
             << QPointF(a + kBandWidth - area.top(), area.top())
             << QPointF(a + kBandWidth - area.bottom(), area.bottom())
             << QPointF(a - area.bottom(), area.bottom());
        QPainterPath path;
        path.addPolygon(band);
        path.closeSubpath();
        painter.fillPath(path, kBandColours[static_cast<std::size_t>(k) % kBandColours.size()]);
    }
    painter.restore();
}

}  // namespace

QImage DrawBack(Resolution resolution) {
    return RenderSupersampled(QSize(kCardWidth, kCardHeight), resolution, [](QPainter& painter) {
        PaintBlankCard(painter);
        const QRectF frame(5.0, 5.0, kCardWidth - 10.0, kCardHeight - 10.0);
        PaintBands(painter, frame);
        QPainterPath border;
        border.addRect(frame);
        painter.strokePath(border,
                           QPen(Qt::black, 2.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    });
}

QImage DrawMarker(const QString& word, const QColor& colour, const QFont& serif,
                  Resolution resolution) {
    QImage marker =
        RenderSupersampled(QSize(kCardWidth, kCardHeight), resolution, [&](QPainter& painter) {
            painter.fillRect(QRectF(0, 0, kCardWidth, kCardHeight), kTableGreen);
            const qreal capHeight = 14.0;
            const QRectF box(4.0, (kCardHeight - capHeight) / 2, kCardWidth - 8.0, capHeight);
            const QPainterPath letters = FittedText(word, serif, box);
            painter.fillPath(letters, colour);
            painter.strokePath(letters,
                               QPen(colour, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        });
    // Opaque: the marker is the whole hand spot, green and all.
    return std::move(marker).convertToFormat(QImage::Format_RGB32);
}

}  // namespace tessary::cardart
