#pragma once

#include <QPoint>
#include <QWidget>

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

  signals:
    // button: 1 primary, 2 secondary, 3 any other.
    void Pressed(QPoint pos, int button);
    void DoublePressed(QPoint pos);
    void Resized();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void PaintLabels(QPainter& painter) const;
    void PaintHandSpot(QPainter& painter) const;
    void PaintSprites(QPainter& painter) const;
    void PaintMessage(QPainter& painter, const MessageLabel& message) const;

    const TableModel& model_;
    CardPictures pictures_;
    int paintCount_ = 0;
};

}  // namespace tessary
