// The main window on a desk of three screens of different pixel densities
// (Qt's offscreen platform, configured below): moved from one to another,
// the table is painted afresh with the pictures drawn for the new density,
// and the partial repaints of moving cards leave nothing behind at a
// fractional ratio. What is compared is what the window really painted: its
// backing store, read back through the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QPainter>
#include <QScreen>
#include <QTemporaryFile>
#include <QTest>
#include <cmath>
#include <functional>

#include "art/art_canvas.h"
#include "art/table_art.h"
#include "assets/card_art.h"
#include "tests/support/committed_art.h"
#include "tests/window/window_harness.h"

namespace tessary {

// Screens side by side: densities 1, 2 and 1.25 (dots per inch over 96).
constexpr const char* kScreens = R"({"screens": [
  {"name": "standard", "x": 0, "y": 0, "width": 1600, "height": 1200,
   "logicalDpi": 96, "logicalBaseDpi": 96},
  {"name": "double", "x": 1600, "y": 0, "width": 3200, "height": 2400,
   "logicalDpi": 192, "logicalBaseDpi": 96},
  {"name": "fraction", "x": 4800, "y": 0, "width": 2000, "height": 1500,
   "logicalDpi": 120, "logicalBaseDpi": 96}]})";

namespace {

using testing::DeckWith;
using testing::WindowHarness;

QScreen* ScreenNamed(const char* name) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == QLatin1String(name)) return screen;
    }
    return nullptr;
}

class WindowOnScreens : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::screens().size(), 3);
        h.Open();
        h.Table().installEventFilter(&paints_);
        h.Deal(DeckWith({{21, "D12"}, {22, "S01"}, {27, "C13"}}));
    }

    // Moves the main window onto the screen and waits until its table, laid
    // out for the window's size there, has been painted at the screen's
    // density.
    void MoveTo(const char* name) {
        QScreen* screen = ScreenNamed(name);
        ASSERT_NE(screen, nullptr);
        h.Window().windowHandle()->setScreen(screen);
        h.Window().move(screen->geometry().topLeft() + QPoint(40, 40));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return h.Window().screen() == screen && h.Table().width() == h.Window().width() &&
                       paints_.Size == h.Table().size() &&
                       paints_.Ratio == screen->devicePixelRatio();
            },
            10000))
            << "painted at " << paints_.Ratio;
    }

    // What the table's window holds, in device pixels: its backing store,
    // into which every paint went; and where the table starts in it.
    QImage Painted(QPoint* tableOrigin) {
        const qreal ratio = h.Window().devicePixelRatioF();
        QPaintDevice* device = h.Window().backingStore()->paintDevice();
        if (device == nullptr || device->devType() != QInternal::Image) {
            ADD_FAILURE() << "the backing store is no picture";
            return {};
        }
        const QPoint logical = h.Table().mapTo(&h.Window(), QPoint(0, 0));
        *tableOrigin = QPoint(static_cast<int>(std::lround(logical.x() * ratio)),
                              static_cast<int>(std::lround(logical.y() * ratio)));
        const QImage& store = *static_cast<QImage*>(device);
        return store.convertToFormat(QImage::Format_RGB32);
    }

    // The size and density of the table's latest paint.
    class LastPaint : public QObject {
      public:
        QSize Size;
        qreal Ratio = 0;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint) {
                auto* widget = static_cast<QWidget*>(watched);
                Size = widget->size();
                Ratio = widget->devicePixelRatioF();
            }
            return false;
        }
    };

    WindowHarness h;
    LastPaint paints_;
};

QImage PictureFor(int hundredths, const char* name) {
    return test::CommittedDensityPicture(hundredths, QString::fromLatin1(name));
}

// Opaque pixels of picture that the window does not show at at.
int Differing(const QImage& painted, QPoint at, const QImage& picture) {
    int wrong = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb want = picture.pixel(x, y);
            if (qAlpha(want) == 255 && (painted.pixel(at.x() + x, at.y() + y) | 0xff000000) != want)
                ++wrong;
        }
    }
    return wrong;
}

TEST_F(WindowOnScreens, MovedToAnotherDensityTheTableIsRepaintedWithItsPictures) {
    struct Stop {
        const char* screen;
        int hundredths;
    };
    for (const Stop stop :
         {Stop{"double", 200}, Stop{"fraction", 125}, Stop{"double", 200}, Stop{"standard", 100}}) {
        SCOPED_TRACE(stop.screen);
        MoveTo(stop.screen);
        QPoint origin;
        const QImage painted = Painted(&origin);
        const qreal ratio = stop.hundredths / 100.0;
        const PixelRect place = h.Model().SpritePixels(21);
        const QPoint at = origin + QPoint(static_cast<int>(std::lround(place.X * ratio)),
                                          static_cast<int>(std::lround(place.Y * ratio)));
        if (stop.hundredths == 100) {
            const QImage strip =
                QImage(CardArtPath(CardArt::Diamonds)).convertToFormat(QImage::Format_ARGB32);
            EXPECT_EQ(Differing(painted, at, strip.copy(11 * 66, 0, 66, 101)), 0);
        } else {
            const QImage picture = PictureFor(stop.hundredths, "D12");
            ASSERT_EQ(picture.size(), cardart::DeviceSize(QSize(66, 101), ratio));
            EXPECT_EQ(Differing(painted, at, picture), 0);
        }
    }
}

// After every paint of the table, the table in the window is exactly what
// a whole paint of it shows: a step of a moving card, painted into the small
// region of its old and new places, leaves no edge of it behind.
class CompareEveryPaint : public QObject {
  public:
    CompareEveryPaint(TableView& table, const TableModel& model, std::function<QImage()> painted)
        : table_(table), shadow_(model), painted_(std::move(painted)) {
        table.installEventFilter(this);
    }
    int Paints = 0;
    int PaintsDiffering = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &table_ || event->type() != QEvent::Paint || busy_) return false;
        busy_ = true;
        watched->event(event);  // the real paint, into the window
        const QImage window = painted_();
        const qreal ratio = table_.devicePixelRatioF();
        QImage whole(window.size(), QImage::Format_RGB32);
        whole.setDevicePixelRatio(ratio);
        whole.fill(Qt::black);
        // A second view of the same table, never shown, paints it whole, at
        // the same place in a picture of the window (whose device pixels
        // need not start on a logical pixel of the table).
        const QPoint offset = table_.mapTo(table_.window(), QPoint(0, 0));
        shadow_.resize(table_.size());
        {
            QPainter painter(&whole);
            shadow_.render(&painter, offset);
        }
        // The device pixels wholly inside the table.
        const QRectF device(QPointF(offset) * ratio, QSizeF(table_.size()) * ratio);
        const QRect area = QRect(QPoint(static_cast<int>(std::ceil(device.left())),
                                        static_cast<int>(std::ceil(device.top()))),
                                 QPoint(static_cast<int>(std::floor(device.right())) - 1,
                                        static_cast<int>(std::floor(device.bottom())) - 1)) &
                           window.rect();
        bool same = true;
        for (int y = area.top(); same && y <= area.bottom(); ++y) {
            for (int x = area.left(); same && x <= area.right(); ++x) {
                same = window.pixel(x, y) == whole.pixel(x, y);
            }
        }
        ++Paints;
        if (!same) ++PaintsDiffering;

        busy_ = false;
        return true;
    }

  private:
    QWidget& table_;
    TableView shadow_;
    std::function<QImage()> painted_;
    bool busy_ = false;
};

TEST_F(WindowOnScreens, EveryStepOfAMoveAtAFractionalRatioLeavesNothingBehind) {
    MoveTo("fraction");
    ASSERT_DOUBLE_EQ(h.Window().devicePixelRatioF(), 1.25);
    h.Action = 1;
    CompareEveryPaint watcher(h.Table(), h.Model(), [this] {
        QPoint origin;
        return Painted(&origin);
    });
    for (int turn = 0; turn < 4; ++turn) h.TurnHand();
    // The king of clubs, picked and removed by a double press: it falls.
    h.Press(27);
    QTest::mouseDClick(&h.Table(), Qt::LeftButton, {}, h.PointOn(27));
    ASSERT_FALSE(h.Model().Sprites()[27].Shown);
    QApplication::processEvents();
    EXPECT_GT(watcher.Paints, 20);
    EXPECT_EQ(watcher.PaintsDiffering, 0) << "of " << watcher.Paints;
}

}  // namespace
}  // namespace tessary

int main(int argc, char** argv) {
    QTemporaryFile config;
    if (!config.open() || config.write(tessary::kScreens) < 0 || !config.flush()) return 1;
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
