// Moves with the animation on: every step is painted, the player's input
// waits for the move to end, and closing in the middle ends cleanly.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPaintEvent>
#include <QScreen>
#include <QTimer>
#include <set>

#include "tests/window/window_harness.h"

namespace tessary {
namespace {

using testing::DeckWith;
using testing::WindowHarness;

// Runs a check at every paint of the table.
class PaintWatcher : public QObject {
  public:
    PaintWatcher(QWidget& table, std::function<void()> check) : check_(std::move(check)) {
        table.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) check_();
        return false;
    }

  private:
    std::function<void()> check_;
};

class WindowMoves : public ::testing::Test {
  protected:
    void SetUp() override {
        h.Open();
        h.Deal(DeckWith({{21, "S13"}, {22, "H06"}, {23, "C07"}}));
        h.Press(21);  // the king is picked; a double press removes it
    }
    void DropKing() { QTest::mouseDClick(&h.Table(), Qt::LeftButton, {}, h.PointOn(21)); }
    // A press as the toolkit would deliver it later, from the event queue.
    void PostPress(int16_t slot) {
        const QPoint p = h.PointOn(slot);
        QCoreApplication::postEvent(
            &h.Table(), new QMouseEvent(QEvent::MouseButtonPress, p, h.Table().mapToGlobal(p),
                                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    }
    // Something to do in the middle of the next move.
    void DuringMove(std::function<void()> action) {
        QTimer::singleShot(25, &h.Window(), [this, action] {
            busyWhenRun = h.Window().Busy();
            action();
        });
    }
    WindowHarness h;
    bool busyWhenRun = false;
};

TEST_F(WindowMoves, WithAnimationEveryStepIsPaintedBeforeTheNext) {
    h.Action = 1;
    std::set<double> painted;
    PaintWatcher watcher(h.Table(), [&] {
        if (h.Model().Sprites()[21].Shown) painted.insert(h.Model().Sprites()[21].Top);
    });
    const double start = h.Model().Sprites()[21].Top;
    const double bottom = h.Table().height() * 15.0;
    DropKing();
    EXPECT_FALSE(h.Model().Sprites()[21].Shown);
    // A quarter card per step until the card is below the table: every
    // step's position was painted.
    std::vector<double> steps;
    for (double y = start; y < bottom; y = RoundTwips(steps.back()))
        steps.push_back(y + 1515 / 4.0);
    ASSERT_GE(steps.size(), 4u);
    for (double step : steps) EXPECT_EQ(painted.count(step), 1u) << step;
}

TEST_F(WindowMoves, WithoutAnimationNoStepIsPainted) {
    h.Action = 0;
    std::set<double> painted;
    PaintWatcher watcher(h.Table(), [&] {
        if (h.Model().Sprites()[21].Shown) painted.insert(h.Model().Sprites()[21].Top);
        EXPECT_FALSE(h.Window().Busy()) << "painted in the middle of a move";
    });
    DropKing();
    QApplication::processEvents();
    EXPECT_FALSE(h.Model().Sprites()[21].Shown);
    EXPECT_TRUE(painted.empty());
    // A turned hand card shows at the current-card spot at once.
    h.TurnHand();
    QApplication::processEvents();
    EXPECT_EQ(h.State().CurrentCard, h.State().Deck[28]);
}

TEST_F(WindowMoves, PressDuringAMoveWaitsUntilTheMoveEnds) {
    h.Action = 1;
    bool actedDuringMove = false;
    PaintWatcher watcher(h.Table(), [&] {
        if (h.Window().Busy() && h.State().Picked[22]) actedDuringMove = true;
    });
    DuringMove([&] { PostPress(22); });
    DropKing();
    ASSERT_TRUE(busyWhenRun) << "the move ended before the press came";
    EXPECT_FALSE(actedDuringMove);
    EXPECT_FALSE(h.Model().Sprites()[21].Shown);
    // Once the move is over, the press is handled against the finished table.
    QApplication::processEvents();
    EXPECT_EQ(h.State().Picked[22], true);
    EXPECT_FALSE(h.Window().Busy());
}

TEST_F(WindowMoves, CommandDuringAMoveIsDropped) {
    h.Action = 1;
    const auto deck = h.State().Deck;
    DuringMove([&] {
        h.Window().Menu().GameNew->trigger();
        h.Window().Menu().GameRetry->trigger();
    });
    DropKing();
    ASSERT_TRUE(busyWhenRun);
    QApplication::processEvents();
    EXPECT_EQ(h.State().Deck, deck);
    EXPECT_EQ(h.State().FieldCount, 27);
    EXPECT_EQ(h.State().Retried, false);
    EXPECT_TRUE(h.Window().Menu().GameUndo->isEnabled());
}

TEST_F(WindowMoves, ClosingDuringAMoveEndsTheMoveAtOnce) {
    h.Action = 1;
    int paintsAtClose = -1;
    DuringMove([&] {
        h.Window().close();
        paintsAtClose = h.Table().PaintCount();
    });
    DropKing();
    ASSERT_TRUE(busyWhenRun);
    EXPECT_EQ(h.CloseRequests, 1);
    EXPECT_FALSE(h.Window().isVisible());
    // The move ran to its end without showing another step.
    EXPECT_FALSE(h.Model().Sprites()[21].Shown);
    EXPECT_EQ(h.State().FieldCount, 27);
    EXPECT_EQ(h.Table().PaintCount(), paintsAtClose);
    h.Window().close();
    EXPECT_EQ(h.CloseRequests, 1);
}

class WindowShake : public ::testing::Test {
  protected:
    void SetUp() override {
        h.Shake = 1;
        h.ShakeValue = 30;  // 240 twips, 16 pixels
        h.Open();
        h.Window().move(40, 100);
        QApplication::processEvents();
        h.Window().installEventFilter(&recorder);
    }
    struct MoveRecorder : QObject {
        std::vector<int> Tops;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Move) {
                Tops.push_back(static_cast<QWidget*>(watched)->pos().y());
            }
            return false;
        }
    };
    WindowHarness h;
    MoveRecorder recorder;
};

TEST_F(WindowShake, TurnMovesTheWindowDownAndUpAndBackWhereItWas) {
    const QPoint home = h.Window().pos();
    h.TurnHand();
    QApplication::processEvents();
    EXPECT_EQ(recorder.Tops, (std::vector<int>{home.y() + 16, home.y(), home.y() - 16, home.y(),
                                               home.y() + 16, home.y(), home.y() - 16, home.y()}));
    EXPECT_EQ(h.Window().pos(), home);
    EXPECT_EQ(h.State().Score, -10);
}

TEST_F(WindowShake, MaximisedOrShakeOffWindowStaysPut) {
    h.Shake = 0;
    h.TurnHand();
    QApplication::processEvents();
    EXPECT_TRUE(recorder.Tops.empty());
    h.Shake = 1;
    h.Window().showMaximized();
    QApplication::processEvents();
    recorder.Tops.clear();
    h.TurnHand();
    QApplication::processEvents();
    EXPECT_TRUE(recorder.Tops.empty());
    EXPECT_EQ(h.State().Score, -20);
}

}  // namespace
}  // namespace tessary

namespace tessary {
namespace {

// Records the region of every paint of the table.
class PaintRegions : public QObject {
  public:
    explicit PaintRegions(QWidget& table) { table.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            Regions.push_back(static_cast<QPaintEvent*>(event)->region());
        return false;
    }
    std::vector<QRegion> Regions;
};

TEST(WindowSteps, StepsPaintOnlyWhatMovedAndLeaveNothingStale) {
    testing::WindowHarness h;
    h.Action = 1;
    h.Open();
    h.Deal(DeckWith({{21, "S13"}, {28, "H06"}, {29, "C07"}}));
    QTest::qWait(20);
    PaintRegions regions(h.Table());
    h.Press(28);  // the first turn: one card slides to the current-card spot
    h.Press(29);  // the second: the first goes on to the discard pile
    ASSERT_GT(regions.Regions.size(), 10u);
    const int card = 66 * 101;
    int small = 0;
    for (const QRegion& region : regions.Regions) {
        qint64 area = 0;
        for (const QRect& r : region) area += qint64(r.width()) * r.height();
        if (area <= 2 * card) ++small;
    }
    // Nearly every step repaints only the moving card's old and new places.
    EXPECT_GE(small, static_cast<int>(regions.Regions.size()) - 4);

    // In the middle of an animated removal, what the screen shows must be
    // what a full fresh rendering of the table shows.
    bool compared = false;
    bool same = false;
    QTimer::singleShot(60, &h.Window(), [&] {
        const QRect table(h.Table().mapTo(&h.Window(), QPoint(0, 0)), h.Table().size());
        const QImage shown = h.Window()
                                 .screen()
                                 ->grabWindow(h.Window().winId())
                                 .toImage()
                                 .copy(table)
                                 .convertToFormat(QImage::Format_RGB32);
        const QImage fresh = h.Table().grab().toImage().convertToFormat(QImage::Format_RGB32);
        compared = true;
        same = shown == fresh;
    });
    h.Press(21);
    QTest::mouseDClick(&h.Table(), Qt::LeftButton, {}, h.PointOn(21));
    ASSERT_TRUE(compared) << "the move ended before the check ran";
    EXPECT_TRUE(same) << "the screen keeps a picture the table no longer has";
}

// A change besides the cards (here a status line) repaints the whole table
// at the next step; with nothing changed a step paints nothing.
TEST(WindowSteps, ChangeBesidesTheCardsRepaintsTheWholeTable) {
    testing::WindowHarness h;
    h.Open();
    h.Deal(DeckWith({}));
    QTest::qWait(20);
    PaintRegions regions(h.Table());
    EXPECT_FALSE(h.Table().RepaintChanged());
    EXPECT_TRUE(regions.Regions.empty());

    // The score line changes and nothing else: a right press on a card
    // shows the status lines again.
    h.Input().Run([](Game& game) {
        game.DeductPenalty();
        return RuleReport{};
    });
    EXPECT_TRUE(h.Table().RepaintChanged());
    ASSERT_EQ(regions.Regions.size(), 1u);
    EXPECT_EQ(regions.Regions[0], QRegion(h.Table().rect()));
    EXPECT_FALSE(h.Table().RepaintChanged());
    EXPECT_EQ(regions.Regions.size(), 1u);
}

}  // namespace
}  // namespace tessary
