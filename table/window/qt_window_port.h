#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <functional>

#include "table/model/window_port.h"
#include "table/window/main_window_hooks.h"

class QWidget;

namespace tessary {

class TableView;

// Local date and time as the game stores a result: whole days since
// 30 December 1899 and the time of day as a fraction of a day, to the whole
// second.
ResultStamp ToResultStamp(const QDateTime& local);

// The table model's window, served by the Qt main window and its table
// widget. Sizes are converted at 15 twips to the pixel.
class QtWindowPort : public WindowPort {
  public:
    QtWindowPort(QWidget& window, const MainWindowHooks& hooks);

    void SetTable(TableView* table) { table_ = table; }
    void SetMenusChangedHandler(std::function<void()> handler) {
        menusChanged_ = std::move(handler);
    }
    void SetBeeper(std::function<void()> beep) { beep_ = std::move(beep); }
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

    void Beep() override;
    void Yield(YieldKind kind) override;
    void MenusChanged() override;

    Settings CurrentSettings() const override;
    ResultStamp Now() const override;
    int32_t TenthScore() const override;
    void OpenScoreDialog(GameState& state) override;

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
    const MainWindowHooks& hooks_;
    TableView* table_ = nullptr;
    std::function<void()> menusChanged_;
    std::function<void()> beep_;
    bool closing_ = false;
    QElapsedTimer pace_;     // the clock the animation steps are paced by
    qint64 nextStepNs_ = 0;  // when the step now showing ends
};

}  // namespace tessary
