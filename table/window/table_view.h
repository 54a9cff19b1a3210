#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>
#include <array>
#include <string>

#include "table/model/table_model.h"
#include "table/window/card_pictures.h"

class QPainter;

namespace tessary {

// The client area of the main window: paints the table model and reports
// presses and size changes. It decides nothing about the game.
class TableView : public QWidget {
    Q_OBJECT

  public:
    TableView(const TableModel& model, QWidget* parent = nullptr);

    const CardPictures& Pictures() const { return pictures_; }
    // Paint events handled so far (lets tests see when the table was drawn).
    int PaintCount() const { return paintCount_; }

    // Paints at once what changed since the table was last painted whole
    // or through here: the old and new places of cards that moved, turned
    // or changed their stacking, or everything when anything else changed.
    // A step of a moving card then paints two card-sized places, not the
    // whole table. Returns whether anything was painted.
    bool RepaintChanged();

  signals:
    // button: 1 primary, 2 secondary, 3 any other.
    void Pressed(QPoint pos, int button);
    void DoublePressed(QPoint pos);
    void Resized();

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // What the screen shows of a card, as last painted.
    struct PaintedCard {
        QRect Place;  // empty while hidden
        CardPicture Picture;
        int Stacking = -1;
        bool operator==(const PaintedCard&) const = default;
    };
    // What the screen shows besides the cards, as last painted: the hand
    // spot, the status lines and the two messages, each with everything of
    // it that a paint draws.
    struct PaintedLabel {
        QRect Place;
        bool Shown = false;
        Rgb Colour;
        std::string Text;
        bool operator==(const PaintedLabel&) const = default;
    };
    struct PaintedMessage {
        QRect Place;
        bool Shown = false;
        int PointSize = 0;
        Rgb Colour;
        std::string Text;
        bool operator==(const PaintedMessage&) const = default;
    };
    struct PaintedRest {
        QRect Spot;
        Marker Mark = Marker::None;
        std::array<PaintedLabel, 5> Labels;
        std::array<PaintedMessage, 2> Messages;
        bool operator==(const PaintedRest&) const = default;
    };
    PaintedRest CurrentRest() const;
    std::array<PaintedCard, kSlotCount> CurrentCards() const;
    void RememberPainted();

    void PaintLabels(QPainter& painter, const QRect& clip) const;
    void PaintHandSpot(QPainter& painter, const QRect& clip) const;
    void PaintSprites(QPainter& painter, const QRect& clip) const;
    void PaintMessage(QPainter& painter, const QRect& clip, const MessageLabel& message) const;

    const TableModel& model_;
    CardPictures pictures_;
    int paintCount_ = 0;
    std::array<PaintedCard, kSlotCount> paintedCards_{};
    PaintedRest paintedRest_;
    bool paintedKnown_ = false;
};

}  // namespace tessary
