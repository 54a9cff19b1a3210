// The yardstick for the start-up figure: the least a Qt 6 program with the
// same kind of window does. A main window of the game's first size with a
// menu bar of two Japanese menus and a plain green client area, nothing
// else: no artwork, no stores, no game.
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QWidget>

namespace {

// The game's first outer size on a screen of 1024 × 768 or more:
// 10005 × 8280 twips at 15 twips to the pixel.
constexpr int kOuterWidth = 667;
constexpr int kOuterHeight = 552;

class GreenTable : public QWidget {
  public:
    GreenTable() { setAttribute(Qt::WA_OpaquePaintEvent); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0, 128, 0));
    }
};

void AddMenus(QMenuBar& bar) {
    QMenu* game = bar.addMenu(QStringLiteral("ゲーム(&G)"));
    game->addAction(QStringLiteral("新しいゲーム(&N)"))->setShortcut(QKeySequence::New);
    game->addSeparator();
    game->addAction(QStringLiteral("終了(&X)"));
    QMenu* help = bar.addMenu(QStringLiteral("ヘルプ(&H)"));
    help->addAction(QStringLiteral("バージョン情報(&A)..."));
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    AddMenus(*window.menuBar());
    window.setCentralWidget(new GreenTable);
    window.resize(kOuterWidth, kOuterHeight);
    window.show();
    return app.exec();
}
