#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>
#include "engine/pointer_button.h"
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
    void Pressed(QPoint pos, PointerButton button);
    void DoublePressed(QPoint pos);
    void Resized();

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void RememberPainted();
    void PaintLabels(QPainter& painter, const QRect& clip) const;
    void PaintHandSpot(QPainter& painter, const QRect& clip) const;
    void PaintSprites(QPainter& painter, const QRect& clip) const;
    void PaintMessage(QPainter& painter, const QRect& clip, const MessageLabel& message) const;

    const TableModel& model_;
    CardPictures pictures_;
    int paintCount_ = 0;
    // The picture of the table as the screen shows it: the model's, as last
    // painted whole or in part.
    TablePicture painted_;
    bool paintedKnown_ = false;
};

}  // namespace tessary
