#include "table/window/table_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "table/model/layout.h"
#include "table/window/table_fonts.h"

namespace tessary {

namespace {

QColor ToQColor(Rgb rgb) {
    return {rgb.R, rgb.G, rgb.B};
}

QRect ToQRect(const PixelRect& r) {
    return {r.X, r.Y, r.Width, r.Height};
}

int ButtonNumber(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return 1;
        case Qt::RightButton:
            return 2;
        default:
            return 3;
    }
}

// The part of a picture as large as the place, cut from its middle.
QRect MiddleCut(const QRect& picture, const QSize& place) {
    const int w = std::min(picture.width(), place.width());
    const int h = std::min(picture.height(), place.height());
    return {picture.x() + (picture.width() - w) / 2, picture.y() + (picture.height() - h) / 2, w,
            h};
}

}  // namespace

TableView::TableView(const TableModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
}

void TableView::paintEvent(QPaintEvent* event) {
    ++paintCount_;
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.fillRect(rect(), ToQColor(colour::kTable));
    // Bottom to top: status lines, hand spot, cards, messages.
    PaintLabels(painter);
    PaintHandSpot(painter);
    PaintSprites(painter);
    PaintMessage(painter, model_.ClearMessage());
    PaintMessage(painter, model_.GameOverMessage());
}

void TableView::PaintLabels(QPainter& painter) const {
    painter.setFont(StatusFont());
    for (const StatusLabel& label : model_.Labels()) {
        if (!label.Shown) continue;
        const QRect place = ToQRect(TableModel::ToPixels(
            label.Left, label.Top, measure::kLabelWidth, measure::kLabelHeight));
        painter.fillRect(place, ToQColor(colour::kStatusBackground));
        painter.setPen(ToQColor(label.Colour));
        painter.drawText(place.adjusted(1, 0, 0, 0),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         QString::fromStdString(label.Text));
    }
}

void TableView::PaintHandSpot(QPainter& painter) const {
    const QRect place = ToQRect(model_.HandSpotPixels());
    painter.fillRect(place, ToQColor(colour::kTable));
    const PictureCut marker = pictures_.MarkerPicture(model_.Spot().Mark);
    if (marker.Source == nullptr) return;
    const QRect cut = MiddleCut(marker.Rect, place.size());
    painter.drawPixmap(QRect(place.topLeft(), cut.size()), *marker.Source, cut);
}

void TableView::PaintSprites(QPainter& painter) const {
    const auto& sprites = model_.Sprites();
    for (const int16_t slot : model_.StackingOrder()) {
        const Sprite& sprite = sprites[slot];
        if (!sprite.Shown) continue;
        const CardPicture& picture = sprite.Picture;
        const PictureCut cut = picture.Back ? pictures_.Back(picture.Inverted)
                                            : pictures_.Face(picture.Code, picture.Inverted);
        const QRect place = ToQRect(model_.SpritePixels(slot));
        painter.drawPixmap(place, *cut.Source, cut.Rect);
    }
}

void TableView::PaintMessage(QPainter& painter, const MessageLabel& message) const {
    if (!message.Shown) return;
    const QRect place =
        ToQRect(TableModel::ToPixels(message.Left, message.Top, message.Width, message.Height));
    QString text = QString::fromStdString(message.Text);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    painter.setFont(MessageFont(message.PointSize));
    painter.setPen(ToQColor(message.Colour));
    painter.drawText(place, Qt::AlignCenter, text);
}

void TableView::mousePressEvent(QMouseEvent* event) {
    emit Pressed(event->position().toPoint(), ButtonNumber(event->button()));
}

void TableView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double press arrives only as this event; for
    // another button than the primary one it is an ordinary press.
    if (event->button() == Qt::LeftButton) {
        emit DoublePressed(event->position().toPoint());
    } else {
        emit Pressed(event->position().toPoint(), ButtonNumber(event->button()));
    }
}

void TableView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    emit Resized();
}

}  // namespace tessary
