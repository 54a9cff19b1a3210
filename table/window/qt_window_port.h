#pragma once

#include <QElapsedTimer>
#include <QSize>

#include "table/model/window_port.h"

class QWidget;

namespace tessary {

class TableView;

// The table model's window, served by the Qt main window and its table
// widget. Sizes are converted at 15 twips to the pixel.
class QtWindowPort : public WindowPort {
  public:
    explicit QtWindowPort(QWidget& window);

    void SetTable(TableView* table) { table_ = table; }
    // Once the window is closing, yields return at once.
    void SetClosing() { closing_ = true; }
    bool Closing() const { return closing_; }
    // Outer size minus the size the window itself reports: the frame.
    QSize FrameExtra() const;
    // Paints at once whatever the table has not shown yet. A modal dialog
    // opened from inside a handler runs before the handler's own paint, so
    // it is called first: the table under the dialog shows the game as it
    // stands.
    void PaintBeforeModal();

    void Yield(YieldKind kind) override;

    double ClientWidth() const override;
    double ClientHeight() const override;
    bool Minimized() const override;
    bool Maximized() const override;
    bool Visible() const override;
    TwipSize OuterSize() const override;
    void SetOuterSize(TwipSize size) override;
    double WindowTop() const override;
    void SetWindowTop(double top) override;
    TwipSize MeasureMessage(std::string_view text, int pointSize) const override;

  private:
    qint64 FrameNanoseconds() const;
    void HoldUntil(qint64 deadlineNs);

    QWidget& window_;
    TableView* table_ = nullptr;
    bool closing_ = false;
    QElapsedTimer pace_;     // the clock the animation steps are paced by
    qint64 nextStepNs_ = 0;  // when the step now showing ends
};

}  // namespace tessary
