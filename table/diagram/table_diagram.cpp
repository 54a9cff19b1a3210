/*
 * Builds the labelled table picture for the help file and moves it into and out of that file's
 * HTML. PlayScene deals a fixed deck on a HeadlessTable, plays a few presses through the table's
 * input, paints the result with TableView and records where the named parts landed.
 * DrawTableDiagram crops that picture, sets it right of a box holding the hand markers, and places
 * labels and leader lines from the scene's rectangles shifted into picture coordinates. EncodePng,
 * EmbedDiagram and EmbeddedDiagram turn the picture into PNG bytes and put them into, or take them
 * from, the src of the img element with id table-diagram.
 */
#include "table/diagram/table_diagram.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <map>
#include <string>

#include "assets/card_art.h"
#include "engine/card.h"
#include "table/model/headless_table.h"
#include "table/model/layout.h"
#include "table/window/table_fonts.h"
#include "table/window/table_view.h"

namespace tessary::helpdiagram {

namespace {

// The scene: a deal where the bottom row begins with the 7 and 6 of spades
// (removed as a pair, which turns the queen of hearts above them face up)
// and the hand begins with the 5 of clubs, the jack of diamonds and the ace
// of hearts (turned, so that the jack lies on the discard pile and the ace
// is the current card).
const std::map<int, std::string> kFixedCards = {
    {21, "S07"}, {22, "S06"}, {23, "D09"}, {24, "C12"}, {25, "H04"}, {26, "S13"},
    {27, "D03"}, {15, "H12"}, {28, "C05"}, {29, "D11"}, {30, "H01"},
};
// Slots are indices into the dealt deck counted from 0: the hand begins at slot 28, so three turns
// press slots 28, 29 and 30.
constexpr int16_t kPairFirst = 21;
constexpr int16_t kPairSecond = 22;
constexpr int16_t kFirstHandSlot = 28;
constexpr int kTurns = 3;
constexpr int16_t kDiscardTopSlot = 29;
constexpr int16_t kCurrentSlot = 30;

// The drawing around the table picture, in pixels.
constexpr int kBandHeight = 40;
constexpr int kLabelPixelSize = 14;
constexpr int kDotRadius = 3;
constexpr int kBoxPadding = 8;
constexpr int kBoxGap = 8;
constexpr int kBoxMargin = 10;
// Green left beside the outermost cards when the table is cut to size.
constexpr int kCropMargin = 16;
const QColor kPageColour(255, 255, 255);
const QColor kInkColour(32, 32, 32);
const QColor kBoxColour(255, 255, 240);

const QRegularExpression& DiagramElement() {
    // Three groups: the text up to and including src=", the src value, which cannot contain a
    // quote, and the closing quote; only the first such element in the text is used.
    static const QRegularExpression pattern(
        QStringLiteral(R"re((<img\s+id="table-diagram"\s+src=")([^"]*)("))re"));
    return pattern;
}

const QString kDataPrefix = QStringLiteral("data:image/png;base64,");

// Puts each fixed card at its slot and fills the other slots, in slot order, with the remaining
// cards in CardFromNumber order, so slot 0 gets the lowest-numbered card that is not fixed and the
// deal never depends on a random draw.
std::array<CardCode, kSlotCount> SceneDeck() {
    std::array<CardCode, kSlotCount> deck{};
    std::vector<CardCode> rest;
    for (int n = 1; n <= kSlotCount; ++n) {
        const CardCode code = CardFromNumber(n);
        bool fixed = false;
        for (const auto& [slot, text] : kFixedCards) fixed = fixed || code == CardCode(text);
        if (!fixed) rest.push_back(code);
    }
    std::size_t next = 0;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const auto it = kFixedCards.find(slot);
        deck[slot] = it != kFixedCards.end() ? CardCode(it->second) : rest[next++];
    }
    return deck;
}

QRect ToQRect(const PixelRect& r) {
    return {r.X, r.Y, r.Width, r.Height};
}

QFont LabelFont() {
    QFont font(QStringLiteral("IPAGothic"));
    font.setPixelSize(kLabelPixelSize);
    font.setBold(true);
    return font;
}

// A label's text centred on x, kept inside the picture's width.
QRect LabelPlace(const QFontMetrics& metrics, const QString& text, int centreX, int top,
                 int pictureWidth) {
    const int width = metrics.horizontalAdvance(text) + 4;
    // Clamping keeps a label near an edge inside the picture: a 60-pixel label centred on x 20
    // would start at -10 and is moved to 0.
    const int left = std::clamp(centreX - width / 2, 0, pictureWidth - width);
    return {left, top, width, metrics.height()};
}

void DrawLeader(QPainter& painter, QPoint from, QPoint to, Qt::PenStyle style) {
    painter.setPen(QPen(kInkColour, 1.5, style));
    painter.drawLine(from, to);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kInkColour);
    // The leader ends in a filled dot on what it names; afterwards the painter has neither pen nor
    // brush, so a caller must set a pen before drawing text.
    painter.drawEllipse(QPointF(to), kDotRadius, kDotRadius);
    painter.setBrush(Qt::NoBrush);
}

}  // namespace

DiagramScene PlayScene() {
    InstallTableFontSubstitutes();
    HeadlessTable table;
    const HeadlessWindow& port = table.Window();
    table.Window().Options = {0, 2, 0};
    table.DealDeck(SceneDeck());
    TableInput& input = table.Input();
    const TableModel& model = table.Model();

    // The presses take the same input path a player's clicks take: the two pair slots, the second
    // one twice, then one press on each of the first three hand slots.
    input.PressCard(kPairFirst, PointerButton::Primary);
    input.PressCard(kPairSecond, PointerButton::Primary);
    input.PressCard(kPairSecond, PointerButton::Primary);
    for (int turn = 0; turn < kTurns; ++turn)
        input.PressCard(kFirstHandSlot + turn, PointerButton::Primary);

    TableView view(model);
    const QSize size(TwipsToPixels(port.Width), TwipsToPixels(port.Height));
    view.resize(size);
    DiagramScene scene;
    scene.Table = QImage(size, QImage::Format_RGB32);
    view.render(&scene.Table);

    // After three turns the hand still lying is slots 31 up to kSlotCount - 1, whose rectangles
    // are united into one.
    for (int16_t slot = kFirstHandSlot + kTurns; slot < kSlotCount; ++slot) {
        scene.Hand |= ToQRect(model.SpritePixels(slot));
    }
    // The hand is turned from its lowest slot, which lies on top.
    scene.HandTop = ToQRect(model.SpritePixels(kFirstHandSlot + kTurns));
    // Only pyramid slots still shown count, so the removed pair does not widen the pyramid's
    // rectangle.
    for (int16_t slot = 0; slot < kFirstHandSlot; ++slot) {
        if (model.Sprites()[slot].Shown) scene.Pyramid |= ToQRect(model.SpritePixels(slot));
    }
    scene.CurrentCard = ToQRect(model.SpritePixels(kCurrentSlot));
    scene.Discard = ToQRect(model.SpritePixels(kDiscardTopSlot));
    // Each status label is turned from its table position and fixed label size into pixels; their
    // union is the status area, and their texts are kept in order.
    for (const StatusLabel& label : model.Labels()) {
        scene.Status |= ToQRect(TableModel::ToPixels(label.Left, label.Top, measure::kLabelWidth,
                                                     measure::kLabelHeight));
        scene.StatusTexts << QString::fromStdString(label.Text());
    }
    scene.CurrentCode =
        QString::fromStdString(std::string(table.State().Deck[kCurrentSlot].view()));
    scene.DiscardCode =
        QString::fromStdString(std::string(table.State().Deck[kDiscardTopSlot].view()));
    scene.NextMarker = LoadCardArt(CardArt::Next).convertToFormat(QImage::Format_RGB32);
    scene.EndMarker = LoadCardArt(CardArt::End).convertToFormat(QImage::Format_RGB32);
    return scene;
}

TableDiagram DrawTableDiagram(const DiagramScene& scene) {
    TableDiagram diagram;
    const QFont font = LabelFont();
    const QFontMetrics metrics(font);

    // The markers that take the hand's place once it is used up stand in a
    // box of their own left of the table, level with the hand.
    const QString markerText = QStringLiteral("Next / End マーク");
    const QSize marker = scene.NextMarker.size();
    // Example: markers 40 pixels wide and a 120-pixel caption give max(88, 120) + 16 = 136 pixels
    // of box and a 156-pixel column left of the table.
    const int boxWidth =
        std::max(2 * marker.width() + kBoxGap, metrics.horizontalAdvance(markerText)) +
        2 * kBoxPadding;
    const int boxHeight = marker.height() + metrics.height() + kBoxGap + 2 * kBoxPadding;
    const int columnWidth = boxWidth + 2 * kBoxMargin;

    // The table without most of the green beside the cards.
    QRect used = scene.Hand | scene.Pyramid | scene.Discard | scene.Status | scene.CurrentCard;
    // The crop widens only sideways, 16 pixels past the outermost parts, is then cut back to the
    // table's bounds and keeps the full height.
    used.adjust(-kCropMargin, 0, kCropMargin, 0);
    const QRect source =
        QRect(0, 0, scene.Table.width(), scene.Table.height())
            .intersected(QRect(used.left(), 0, used.width(), scene.Table.height()));
    diagram.TableAt = QPoint(columnWidth, kBandHeight);
    // shift maps a table-picture point into the diagram: with a 156-pixel column and a crop
    // starting at x 300, a hand at x 500 lands at 356, and every y moves down by the 40-pixel
    // band.
    const QPoint shift = diagram.TableAt - source.topLeft();
    const int width = columnWidth + source.width();
    diagram.Picture = QImage(width, source.height() + 2 * kBandHeight, QImage::Format_RGB32);
    diagram.Picture.fill(kPageColour);

    QPainter painter(&diagram.Picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.drawImage(diagram.TableAt, scene.Table, source);
    painter.setFont(font);
    auto onPicture = [&](const QRect& r) { return r.translated(shift); };

    // Labels above the table, each over what it names.
    const struct {
        DiagramPart Part;
        const char* Text;
        QRect Target;
    } above[] = {
        {DiagramPart::Hand, "手札", onPicture(scene.Hand)},
        {DiagramPart::CurrentCard, "今のカード", onPicture(scene.CurrentCard)},
        {DiagramPart::Status, "状態表示", onPicture(scene.Status)},
        {DiagramPart::Discard, "捨て札", onPicture(scene.Discard)},
    };
    // Labels are centred in the top band and raised 4 pixels, while the pyramid's label below is
    // centred in the bottom band and lowered 4, so both stand a little away from the table.
    const int aboveTop = (kBandHeight - metrics.height()) / 2 - 4;
    for (const auto& item : above) {
        const QString text = QString::fromUtf8(item.Text);
        const QRect label = LabelPlace(metrics, text, item.Target.center().x(), aboveTop, width);
        diagram.Labels.push_back({item.Part, text, item.Target, label});
    }

    // The pyramid's label below the table, under its bottom row.
    const QRect pyramid = onPicture(scene.Pyramid);
    const QString pyramidText = QStringLiteral("ピラミッド");
    const int belowTop =
        diagram.Picture.height() - kBandHeight + (kBandHeight - metrics.height()) / 2 + 4;
    diagram.Labels.push_back(
        {DiagramPart::Pyramid, pyramidText, pyramid,
         LabelPlace(metrics, pyramidText, pyramid.center().x(), belowTop, width)});

    const QRect hand = onPicture(scene.Hand);
    // The box is centred on the hand's height but never rises into the top band.
    const QRect box(kBoxMargin, std::max(kBandHeight, hand.center().y() - boxHeight / 2), boxWidth,
                    boxHeight);
    // The two markers and the gap between them are centred in the box; End stands one marker width
    // plus the gap right of Next.
    const int markersLeft = box.left() + (boxWidth - (2 * marker.width() + kBoxGap)) / 2;
    diagram.NextAt = QRect(QPoint(markersLeft, box.top() + kBoxPadding), marker);
    diagram.EndAt = diagram.NextAt.translated(marker.width() + kBoxGap, 0);
    const QRect markerLabel(box.left(), diagram.NextAt.bottom() + kBoxGap, boxWidth,
                            metrics.height());
    diagram.Labels.push_back({DiagramPart::Markers, markerText, hand, markerLabel});

    painter.setPen(QPen(kInkColour, 1));
    painter.setBrush(kBoxColour);
    painter.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    painter.setBrush(Qt::NoBrush);
    painter.drawImage(diagram.NextAt.topLeft(), scene.NextMarker);
    painter.drawImage(diagram.EndAt.topLeft(), scene.EndMarker);

    for (const DiagramLabel& label : diagram.Labels) {
        // The pen is set on every pass because DrawLeader leaves the painter without one.
        painter.setPen(kInkColour);
        painter.drawText(label.Label, Qt::AlignCenter, label.Text);
        const QPoint target = label.Target.center();
        if (label.Part == DiagramPart::Markers) {
            // From the box's right edge across the green to the hand's place.
            const int y = std::clamp(target.y(), box.top() + 8, box.bottom() - 8);
            DrawLeader(painter, QPoint(box.right() + 1, y), QPoint(label.Target.left() - 1, y),
                       Qt::DashLine);
        } else if (label.Label.top() < diagram.TableAt.y()) {
            DrawLeader(painter, QPoint(target.x(), label.Label.bottom() + 2),
                       QPoint(target.x(), label.Target.top() - 1), Qt::SolidLine);
        } else {
            DrawLeader(painter, QPoint(target.x(), label.Label.top() - 2),
                       QPoint(target.x(), label.Target.bottom() + 2), Qt::SolidLine);
        }
    }
    return diagram;
}

QString EmbedDiagram(const QString& helpText, const QByteArray& png) {
    const QRegularExpressionMatch match = DiagramElement().match(helpText);
    // Without the element the result is empty rather than the unchanged text.
    if (!match.hasMatch()) return {};
    QString text = helpText;
    // Only the src value is replaced, so a diagram already embedded there is overwritten in place.
    text.replace(match.capturedStart(2), match.capturedLength(2),
                 kDataPrefix + QString::fromLatin1(png.toBase64()));
    return text;
}

QByteArray EmbeddedDiagram(const QString& helpText) {
    const QRegularExpressionMatch match = DiagramElement().match(helpText);
    if (!match.hasMatch()) return {};
    const QString source = match.captured(2);
    // A src that is not a PNG data address, such as a file name, gives empty bytes.
    if (!source.startsWith(kDataPrefix)) return {};
    return QByteArray::fromBase64(source.mid(kDataPrefix.size()).toLatin1());
}

QByteArray EncodePng(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    writer.setCompression(100);  // the strongest compression (a percentage)
    writer.write(picture);
    return bytes;
}

}  // namespace tessary::helpdiagram
