// The real program on a real X server: the first deal lies where the layout
// says for the client area the window got.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <optional>

#include "table/model/layout.h"
#include "table/model/table_model.h"
#include "tests/support/x_server.h"

namespace tessary {
namespace {

using e2e::OwnXServer;

// Standard output of an X tool, empty when it failed.
QString ToolOutput(const QString& program, const QStringList& args,
                   const QProcessEnvironment& env) {
    return e2e::RunTool(program, args, env).Out;
}

const QString kProgram = QStringLiteral(TESSARY_PROGRAM);

int FieldOf(const QString& text, const QString& name) {
    for (const QString& line : text.split('\n')) {
        const QString t = line.trimmed();
        if (t.startsWith(name)) return t.mid(name.size()).trimmed().toInt();
    }
    return -1;
}

QImage Art(const char* name) {
    return QImage(QString(":/assets/%1.png").arg(name)).convertToFormat(QImage::Format_ARGB32);
}

// Whether the screen shows the picture at (sx, 0) wherever the picture is
// opaque (outside its rounded corners a card shows what lies beneath).
bool SameAt(const QImage& shot, const QPoint& at, const QImage& art, int sx) {
    for (int y = 0; y < 101; ++y) {
        for (int x = 0; x < 66; ++x) {
            const QRgb picture = art.pixel(sx + x, y);
            if (qAlpha(picture) == 255 &&
                (shot.pixel(at.x() + x, at.y() + y) | 0xff000000) != picture) {
                return false;
            }
        }
    }
    return true;
}

TEST(WindowOnXvfb, FirstDealLiesWhereTheLayoutSays) {
    if (kProgram.isEmpty() || !QFile::exists(kProgram)) GTEST_SKIP() << "no program built";
    for (const char* tool : {"Xvfb", "xdotool", "xwininfo", "import"}) {
        if (QStandardPaths::findExecutable(tool).isEmpty()) GTEST_SKIP() << tool << " missing";
    }
    OwnXServer x;
    ASSERT_TRUE(x.Start());

    // The program runs from a folder of its own, with its own stores.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString folder = home.filePath("bin");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QDir().mkpath(home.filePath("config")));
    ASSERT_TRUE(QDir().mkpath(home.filePath("run")));
    QFile::setPermissions(home.filePath("run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString program = folder + "/tessary";
    ASSERT_TRUE(QFile::copy(kProgram, program));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", x.Display());
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("XDG_RUNTIME_DIR", home.filePath("run"));
    QProcess game;
    game.setProcessEnvironment(env);
    game.start(program, {});
    ASSERT_TRUE(game.waitForStarted(5000));

    QString id;
    QElapsedTimer clock;
    clock.start();
    while (id.isEmpty() && clock.elapsed() < 10000) {
        id = ToolOutput("xdotool", {"search", "--name", "^Tessary$"}, env)
                 .split('\n')
                 .first()
                 .trimmed();
        if (id.isEmpty()) QThread::msleep(100);
    }
    ASSERT_FALSE(id.isEmpty()) << "no window named Tessary";
    QThread::msleep(800);  // the first paint

    const QString info = ToolOutput("xwininfo", {"-id", id}, env);
    const QRect window(FieldOf(info, "Absolute upper-left X:"),
                       FieldOf(info, "Absolute upper-left Y:"), FieldOf(info, "Width:"),
                       FieldOf(info, "Height:"));
    const QString shotFile = home.filePath("shot.png");
    ToolOutput("import", {"-window", "root", shotFile}, env);
    game.terminate();
    if (!game.waitForFinished(5000)) {
        game.kill();
        game.waitForFinished();
    }
    const QImage shot = QImage(shotFile).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(shot.isNull());

    // Without a window manager there is no frame: the outer size is the
    // window's own.
    EXPECT_EQ(window.size(), QSize(667, 552));
    // The client area starts below the menu bar, at the first green row.
    int clientTop = -1;
    for (int y = window.top(); y < window.bottom(); ++y) {
        if ((shot.pixel(window.left() + 2, y) | 0xff000000) == qRgb(0, 128, 0)) {
            clientTop = y;
            break;
        }
    }
    ASSERT_GT(clientTop, window.top());
    const QPoint client(window.left(), clientTop);
    const TableGeometry g =
        ComputeGeometry(window.width() * 15.0, (window.bottom() + 1 - clientTop) * 15.0);
    auto place = [&](TwipPoint p) {
        const PixelRect r = TableModel::ToPixels(p.Left, p.Top, 990, 1515);
        return QRect(client + QPoint(r.X, r.Y), QSize(r.Width, r.Height));
    };

    // Each face-up card of the bottom row is one of the 52 faces, exactly.
    const std::array<QImage, 4> strips{Art("spades"), Art("hearts"), Art("clubs"), Art("diamonds")};
    for (int slot = 21; slot <= 27; ++slot) {
        const QPoint at = place(FieldPlace(g, slot)).topLeft();
        bool found = false;
        for (const QImage& strip : strips) {
            for (int rank = 0; rank < 13 && !found; ++rank)
                found = SameAt(shot, at, strip, rank * 66);
        }
        EXPECT_TRUE(found) << "no card face at slot " << slot;
    }
    // The top of the hand stack shows the whole back; the two lower steps
    // show it where the steps above leave them uncovered.
    const QImage back = Art("back");
    const TwipPoint spot = HandSpotPlace(g);
    EXPECT_TRUE(SameAt(shot, place(HandStackPlaceFrom(spot, 0)).topLeft(), back, 0));
    const QRect top = place(HandStackPlaceFrom(spot, 0));
    const QRect middle = place(HandStackPlaceFrom(spot, 8));
    const QRect bottom = place(HandStackPlaceFrom(spot, 16));
    int compared = 0;
    int wrong = 0;
    for (const QRect& step : {middle, bottom}) {
        for (int y = step.top(); y <= step.bottom(); ++y) {
            for (int x = step.left(); x <= step.right(); ++x) {
                const QPoint p(x, y);
                if (top.contains(p) || (step == bottom && middle.contains(p))) continue;
                const QRgb picture = back.pixel(x - step.left(), y - step.top());
                if (qAlpha(picture) != 255) continue;
                ++compared;
                if ((shot.pixel(p) | 0xff000000) != picture) ++wrong;
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "pixels of the lower hand steps that are not the card back";
    EXPECT_GT(compared, 100);
    // Left of the hand stack lies the bare table.
    EXPECT_EQ(shot.pixel(bottom.left() - 2, bottom.center().y()) | 0xff000000, qRgb(0, 128, 0));
}

}  // namespace
}  // namespace tessary
