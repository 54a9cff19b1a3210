#include "table/window/frm_main.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

#include "assets/card_art.h"
#include "table/model/layout.h"
#include "table/window/initial_placement.h"
#include "table/window/table_fonts.h"
#include "table/window/table_view.h"
#include "ui/application_title.h"

namespace tessary {

FrmMain::FrmMain(MainWindowHost& host, QWidget* parent) : QMainWindow(parent), host_(host) {
    InstallTableFontSubstitutes();
    port_ = std::make_unique<QtWindowPort>(*this);
    model_ = std::make_unique<TableModel>(*port_, host_);
    game_ = std::make_unique<Game>(host_);
    input_ = std::make_unique<TableInput>(*game_, *model_, host_);

    table_ = new TableView(*model_, this);
    table_->setObjectName(QStringLiteral("table"));
    setCentralWidget(table_);
    port_->SetTable(table_);
    menu_ = BuildMainMenu(*menuBar());
    ConnectCommands();

    ChooseInitialSize();
    setWindowTitle(ApplicationTitle());
    setWindowIcon(WindowIcon());

    // Let the menu bar take its height now, so the first deal is laid out
    // for the client area the player will see.
    if (layout() != nullptr) layout()->activate();
    input_->DealNew();
    ShowInput();

    // The window sees key presses before the controls on it, whichever of
    // them has the keyboard focus (the menu bar keeps it after it was used
    // from the keyboard).
    qApp->installEventFilter(this);
}

FrmMain::~FrmMain() {
    // The table widget paints the model: let it go before the model does.
    port_->SetClosing();
    port_->SetTable(nullptr);
    delete takeCentralWidget();
    table_ = nullptr;
}

void FrmMain::ChooseInitialSize() {
    QScreen* screen = this->screen();
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    const QRect area = screen != nullptr ? screen->geometry() : QRect(0, 0, 1024, 768);
    const InitialPlacement placement = ChooseInitialPlacement(area.size());
    initialOuter_ = placement.Outer;
    atScreenLeft_ = placement.AtLeft;
    atScreenTop_ = placement.AtTop;
    MoveToScreenEdges(area);
    // The frame is not known before the window is shown; until then the
    // outer size is taken as the window's own size.
    resize(initialOuter_);
    setMinimumSize(MinimumOuterSize());
}

void FrmMain::MoveToScreenEdges(const QRect& area) {
    // For a top-level window, move() places the outer frame.
    if (atScreenLeft_) move(area.left(), pos().y());
    if (atScreenTop_) move(pos().x(), area.top());
}

void FrmMain::ApplyInitialSize() {
    // Once the frame is known, make the outer size what was chosen. A
    // window manager reports its frame a little after the window appears,
    // so look again a few times; without one there is no frame at all.
    constexpr int kFrameLooks = 10;
    constexpr int kFrameLookInterval = 50;  // ms
    const QSize frame = port_->FrameExtra();
    setMinimumSize(MinimumOuterSize() - frame);
    if (frame == QSize(0, 0)) {
        if (++frameLooks_ < kFrameLooks) {
            QTimer::singleShot(kFrameLookInterval, this, &FrmMain::ApplyInitialSize);
        }
        return;
    }
    // Leave a window alone that the player has already sized.
    if (size() != initialOuter_) return;
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    redealOnResize_ = true;
    resize(initialOuter_ - frame);
    if (const QScreen* screen = this->screen()) MoveToScreenEdges(screen->geometry());
}

void FrmMain::ConnectCommands() {
    connect(table_, &TableView::Pressed, this, &FrmMain::OnPress);
    connect(table_, &TableView::DoublePressed, this, &FrmMain::OnDoublePress);
    connect(table_, &TableView::Resized, this, &FrmMain::Relayout);

    connect(menu_.GameNew, &QAction::triggered, this,
            [this] { RunExclusive([this] { input_->Command(TableCommand::NewGame); }); });
    connect(menu_.GameRetry, &QAction::triggered, this,
            [this] { RunExclusive([this] { input_->Command(TableCommand::Retry); }); });
    connect(menu_.GameUndo, &QAction::triggered, this,
            [this] { RunExclusive([this] { input_->Command(TableCommand::Undo); }); });
    connect(menu_.GameScore, &QAction::triggered, this,
            [this] { RunExclusive([this] { input_->Command(TableCommand::Scores); }); });
    connect(menu_.GameOptions, &QAction::triggered, this, [this] {
        RunExclusive([this] {
            PaintBeforeModal();
            host_.OpenOptions(this);
        });
    });
    connect(menu_.GameExit, &QAction::triggered, this, &QWidget::close);
    connect(menu_.HelpContents, &QAction::triggered, this,
            [this] { RunExclusive([this] { host_.ShowHelp(this, HelpCommand::Contents); }); });
    connect(menu_.HelpTopic, &QAction::triggered, this,
            [this] { RunExclusive([this] { host_.ShowHelp(this, HelpCommand::Finder); }); });
    connect(menu_.HelpAbout, &QAction::triggered, this, [this] {
        RunExclusive([this] {
            PaintBeforeModal();
            host_.OpenAbout(this);
        });
    });
}

void FrmMain::PaintBeforeModal() {
    port_->PaintBeforeModal();
}

void FrmMain::ShowInput() {
    table_->update();
    menu_.GameRetry->setEnabled(model_->RetryEnabled());
    menu_.GameUndo->setEnabled(model_->UndoEnabled());
}

void FrmMain::Relayout() {
    if (port_->Closing()) return;
    if (redealOnResize_ && !busy_ && !isMinimized() && isVisible()) {
        redealOnResize_ = false;
        // The first deal was laid out before the window manager's frame was
        // known: the hand stack and the status lines would stand a few
        // pixels off where the layout puts them.
        input_->RedealIfUntouched();
    }
    input_->Relayout();
    ShowInput();
}

bool FrmMain::RunExclusive(const std::function<void()>& handler) {
    // A command that reaches the window while another handler is still
    // moving cards would see a half-done move: it is turned away.
    if (busy_ || port_->Closing()) return false;
    busy_ = true;
    handler();
    busy_ = false;
    ShowInput();
    RunPendingPresses();
    return true;
}

void FrmMain::OnPress(QPoint pos, PointerButton button) {
    const PendingPress press{pos, button, false};
    if (busy_) {
        pendingPresses_.push_back(press);
        return;
    }
    HandlePress(press);
}

void FrmMain::OnDoublePress(QPoint pos) {
    const PendingPress press{pos, PointerButton::Primary, true};
    if (busy_) {
        pendingPresses_.push_back(press);
        return;
    }
    HandlePress(press);
}

void FrmMain::HandlePress(const PendingPress& press) {
    RunExclusive([this, &press] {
        if (press.Double) {
            input_->DoublePress(press.Pos.x(), press.Pos.y());
        } else {
            input_->Press(press.Pos.x(), press.Pos.y(), press.Button);
        }
    });
}

void FrmMain::RunPendingPresses() {
    // Presses that reached the table while a move ran are handled now, in
    // order, against the table as the move left it.
    while (!busy_ && !port_->Closing() && !pendingPresses_.empty()) {
        const PendingPress press = pendingPresses_.front();
        pendingPresses_.erase(pendingPresses_.begin());
        HandlePress(press);
    }
    if (port_->Closing()) pendingPresses_.clear();
}

bool FrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        static_cast<QWidget*>(watched)->window() == this &&
        QApplication::activePopupWidget() == nullptr) {
        // An open menu closes on its own Escape; anywhere else in the
        // window Escape minimises it.
        MinimiseForEscape();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void FrmMain::MinimiseForEscape() {
    // A menu bar that still holds the keyboard leaves its keyboard mode when
    // it loses the focus; the window keeps the focus from then on, so the
    // menu bar hands it back after its next use.
    if (menuBar()->hasFocus()) setFocus(Qt::OtherFocusReason);
    showMinimized();
}

void FrmMain::closeEvent(QCloseEvent* event) {
    // The score table is written once, however often the window is asked
    // to close; the close is never refused.
    port_->SetClosing();
    pendingPresses_.clear();
    if (!closeRequested_) {
        closeRequested_ = true;
        host_.CloseRequested();
    }
    event->accept();
}

void FrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (firstShowDone_) return;
    firstShowDone_ = true;
    Relayout();
    QTimer::singleShot(0, this, &FrmMain::ApplyInitialSize);
}

void FrmMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Restored from the task bar: the table follows any size change it
    // missed while minimised.
    if (event->type() == QEvent::WindowStateChange && !isMinimized() && isVisible()) Relayout();
}

}  // namespace tessary
