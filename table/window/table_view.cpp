#include "table/window/table_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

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

QRect LabelPlace(const StatusLabel& label) {
    return ToQRect(
        TableModel::ToPixels(label.Left, label.Top, measure::kLabelWidth, measure::kLabelHeight));
}

QRect MessagePlace(const MessageLabel& message) {
    return ToQRect(TableModel::ToPixels(message.Left, message.Top, message.Width, message.Height));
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

// Device pixels per logical pixel where painter paints: the screen's ratio
// for the window, the target's when the table is rendered into a picture.
qreal DeviceRatio(const QPainter& painter) {
    return painter.deviceTransform().m11();
}

// Copies a picture one to one onto the device pixels of a place whose
// top-left corner is topLeft (logical pixels). A picture for a denser screen
// starts on the device pixel nearest to that corner, so that it is copied
// without any resampling, whatever the ratio.
void DrawPicture(QPainter& painter, QPoint topLeft, const PictureCut& cut) {
    if (cut.Source == nullptr || cut.Source->isNull()) return;
    if (cut.Source->devicePixelRatio() == 1.0) {
        painter.drawPixmap(QRect(topLeft, cut.Rect.size()), *cut.Source, cut.Rect);
        return;
    }
    const QTransform& toDevice = painter.deviceTransform();
    const QPointF device = toDevice.map(QPointF(topLeft));
    const QPointF snapped(std::round(device.x()), std::round(device.y()));
    painter.drawPixmap(toDevice.inverted().map(snapped), *cut.Source, QRectF(cut.Rect));
}

// Whether a ratio puts logical pixel edges between device pixels, where a
// picture may reach a device pixel past its logical place.
bool IsFractional(qreal ratio) {
    return std::abs(ratio - std::round(ratio)) > 0.001;
}

// How far, in logical pixels, a picture may reach past its place.
int Reach(qreal ratio) {
    return IsFractional(ratio) ? 1 : 0;
}

}  // namespace

TableView::TableView(const TableModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
}

bool TableView::event(QEvent* event) {
    // On a screen of another density everything is painted afresh with the
    // pictures drawn for it.
    if (event->type() == QEvent::ScreenChangeInternal) {
        paintedKnown_ = false;
        update();
    }
    return QWidget::event(event);
}

void TableView::paintEvent(QPaintEvent* event) {
    ++paintCount_;
    const QRect clip = event->rect();
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.fillRect(clip, ToQColor(colour::kTable));
    // Bottom to top: status lines, hand spot, cards, messages; only what
    // meets the region being painted.
    PaintLabels(painter, clip);
    PaintHandSpot(painter, clip);
    PaintSprites(painter, clip);
    PaintMessage(painter, clip, model_.ClearMessage());
    PaintMessage(painter, clip, model_.GameOverMessage());
    if (clip.contains(rect())) RememberPainted();
}

std::array<TableView::PaintedCard, kSlotCount> TableView::CurrentCards() const {
    std::array<PaintedCard, kSlotCount> cards{};
    const auto& sprites = model_.Sprites();
    const auto& order = model_.StackingOrder();
    for (int z = 0; z < kSlotCount; ++z) {
        const int16_t slot = order[z];
        PaintedCard& card = cards[slot];
        card.Stacking = z;
        if (!sprites[slot].Shown) continue;
        card.Place = ToQRect(model_.SpritePixels(slot));
        card.Picture = sprites[slot].Picture;
    }
    return cards;
}

TableView::PaintedRest TableView::CurrentRest() const {
    PaintedRest rest;
    rest.Spot = ToQRect(model_.HandSpotPixels());
    rest.Mark = model_.Spot().Mark;
    const auto& labels = model_.Labels();
    for (size_t i = 0; i < labels.size(); ++i) {
        const StatusLabel& label = labels[i];
        rest.Labels[i] = {LabelPlace(label), label.Shown, label.Colour, label.Text};
    }
    const std::array<const MessageLabel*, 2> messages{&model_.ClearMessage(),
                                                      &model_.GameOverMessage()};
    for (size_t i = 0; i < messages.size(); ++i) {
        const MessageLabel& message = *messages[i];
        rest.Messages[i] = {MessagePlace(message), message.Shown, message.PointSize, message.Colour,
                            message.Text};
    }
    return rest;
}

void TableView::RememberPainted() {
    paintedCards_ = CurrentCards();
    paintedRest_ = CurrentRest();
    paintedKnown_ = true;
}

bool TableView::RepaintChanged() {
    if (!paintedKnown_ || CurrentRest() != paintedRest_) {
        repaint();
        return true;
    }
    const auto cards = CurrentCards();
    const int reach = Reach(devicePixelRatioF());
    QRegion changed;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (cards[slot] == paintedCards_[slot]) continue;
        changed += paintedCards_[slot].Place.adjusted(-reach, -reach, reach, reach);
        changed += cards[slot].Place.adjusted(-reach, -reach, reach, reach);
    }
    changed &= rect();
    if (!changed.isEmpty()) repaint(changed);
    // Every place that differed has just been painted afresh.
    paintedCards_ = cards;
    return !changed.isEmpty();
}

void TableView::PaintLabels(QPainter& painter, const QRect& clip) const {
    for (const StatusLabel& label : model_.Labels()) {
        if (!label.Shown) continue;
        const QRect place = LabelPlace(label);
        if (!place.intersects(clip)) continue;
        painter.fillRect(place, ToQColor(colour::kStatusBackground));
        painter.setPen(ToQColor(label.Colour));
        const QString text = QString::fromStdString(label.Text);
        painter.setFont(StatusFontFor(text, place.width()));
        painter.drawText(place.adjusted(kStatusTextInset, 0, -kStatusTextInset, 0),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }
}

void TableView::PaintHandSpot(QPainter& painter, const QRect& clip) const {
    const QRect place = ToQRect(model_.HandSpotPixels());
    const int reach = Reach(DeviceRatio(painter));
    if (!place.adjusted(-reach, -reach, reach, reach).intersects(clip)) return;
    painter.fillRect(place, ToQColor(colour::kTable));
    // The marker is as large as the spot.
    DrawPicture(painter, place.topLeft(),
                pictures_.MarkerPicture(model_.Spot().Mark, DeviceRatio(painter)));
}

void TableView::PaintSprites(QPainter& painter, const QRect& clip) const {
    const qreal ratio = DeviceRatio(painter);
    const int reach = Reach(ratio);
    const auto& sprites = model_.Sprites();
    for (const int16_t slot : model_.StackingOrder()) {
        const Sprite& sprite = sprites[slot];
        if (!sprite.Shown) continue;
        const CardPicture& picture = sprite.Picture;
        const QRect place = ToQRect(model_.SpritePixels(slot));
        if (!place.adjusted(-reach, -reach, reach, reach).intersects(clip)) continue;
        DrawPicture(painter, place.topLeft(),
                    picture.Back ? pictures_.Back(picture.Inverted, ratio)
                                 : pictures_.Face(picture.Code, picture.Inverted, ratio));
    }
}

void TableView::PaintMessage(QPainter& painter, const QRect& clip,
                             const MessageLabel& message) const {
    if (!message.Shown) return;
    const QRect place = MessagePlace(message);
    // The text may reach beyond a label fitted in another font: test the
    // whole width of the table.
    if (!QRect(0, place.y(), width(), place.height()).adjusted(0, -8, 0, 8).intersects(clip))
        return;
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
