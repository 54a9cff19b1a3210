#pragma once

#include <QMainWindow>
#include <QPoint>
#include <QSize>
#include <functional>
#include <memory>
#include <vector>

#include "engine/game.h"
#include "table/model/table_input.h"
#include "table/model/table_model.h"
#include "table/window/main_menu.h"
#include "table/window/main_window_host.h"
#include "table/window/qt_window_port.h"

namespace tessary {

class TableView;

// The main window: the green card table with the game and help menus. It
// owns the game, the table model and the window the model talks to, paints
// the model and turns the player's input into the game's commands. The host
// must outlive it.
class FrmMain : public QMainWindow {
    Q_OBJECT

  public:
    explicit FrmMain(MainWindowHost& host, QWidget* parent = nullptr);
    ~FrmMain() override;

    const Game& CurrentGame() const { return *game_; }
    // Where the window's presses and commands go. Tests and benchmarks may
    // send their own, and then call ShowInput(), as the window's own
    // handlers do.
    TableInput& Input() { return *input_; }
    // Shows what input changed: the table is painted again and the menu
    // entries follow the table model.
    void ShowInput();
    const TableModel& Model() const { return *model_; }
    TableView* Table() const { return table_; }
    const MainMenu& Menu() const { return menu_; }
    // A press, a move or a command is being handled right now.
    bool Busy() const { return busy_; }
    // Paints at once whatever the table has not shown yet: called before a
    // modal dialog opens from inside a handler, so that the table under it
    // shows the game as it stands.
    void PaintBeforeModal();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    struct PendingPress {
        QPoint Pos;
        PointerButton Button = PointerButton::Primary;
        bool Double = false;
    };

    void ChooseInitialSize();
    void ApplyInitialSize();
    void MoveToScreenEdges(const QRect& area);
    void ConnectCommands();
    void Relayout();
    void MinimiseForEscape();

    // Runs one handler that may change the game, unless another one is
    // still running; false when it was turned away.
    bool RunExclusive(const std::function<void()>& handler);
    void OnPress(QPoint pos, PointerButton button);
    void OnDoublePress(QPoint pos);
    void HandlePress(const PendingPress& press);
    void RunPendingPresses();

    MainWindowHost& host_;
    std::unique_ptr<QtWindowPort> port_;
    std::unique_ptr<TableModel> model_;
    std::unique_ptr<Game> game_;
    std::unique_ptr<TableInput> input_;
    TableView* table_ = nullptr;
    MainMenu menu_;

    QSize initialOuter_;
    bool atScreenLeft_ = false;
    bool atScreenTop_ = false;
    bool firstShowDone_ = false;
    int frameLooks_ = 0;
    bool redealOnResize_ = false;  // the first resize after the frame fix-up deals again
    bool busy_ = false;
    bool closeRequested_ = false;
    std::vector<PendingPress> pendingPresses_;
};

}  // namespace tessary
