// Size, placement, relayout and what the window measures for the table.
#include <gtest/gtest.h>

#include "table/model/layout.h"
#include "table/window/initial_placement.h"
#include "table/window/qt_window_port.h"
#include "tests/window/window_harness.h"

namespace tessary {
namespace {

using testing::WindowHarness;

// One screen size with the outer window size and the two edge flags that ChooseInitialPlacement is
// expected to give for it.
struct PlacementCase {
    QSize Screen;
    QSize Outer;
    bool AtLeft;
    bool AtTop;
};

TEST(WindowPlacement, OpensAtTheStartSizeOrFillsASmallScreen) {
    // The start size is 667 × 552 pixels. A screen dimension smaller than that is taken as the
    // window's, and the flag for that edge is set. For example, 666 × 900 gives a width of 666
    // with AtLeft, while its height of 552 still fits, so AtTop stays false.
    const std::vector<PlacementCase> cases{
        {{1024, 768}, {667, 552}, false, false},  // 10005 × 8280 twips
        {{667, 552}, {667, 552}, false, false},   // exactly enough room
        {{640, 480}, {640, 480}, true, true},     // 9600 × 7200 twips
        {{666, 900}, {666, 552}, true, false},   {{1920, 551}, {667, 551}, false, true},
    };
    for (const PlacementCase& c : cases) {
        const InitialPlacement p = ChooseInitialPlacement(c.Screen);
        EXPECT_EQ(p.Outer, c.Outer) << c.Screen.width() << "x" << c.Screen.height();
        EXPECT_EQ(p.AtLeft, c.AtLeft) << c.Screen.width();
        EXPECT_EQ(p.AtTop, c.AtTop) << c.Screen.height();
    }
    // The minimum equals the smallest case above, so a 640 × 480 screen is filled exactly.
    EXPECT_EQ(MinimumOuterSize(), QSize(640, 480));
}

TEST(WindowPlacement, WindowOpensWithTitleIconAndTheFirstDealLaidOut) {
    WindowHarness h;
    h.Open();
    FrmMain& w = h.Window();
    EXPECT_EQ(w.windowTitle(), "Tessary");
    EXPECT_FALSE(w.windowIcon().isNull());
    // The frame gets the start size from the placement cases, which suggests the offscreen screen
    // is at least that large.
    EXPECT_EQ(w.frameGeometry().size(), QSize(667, 552));
    EXPECT_EQ(w.centralWidget(), &h.Table());
    // The deal came before the frame was known; untouched, it is dealt again
    // once the frame is, so everything stands where the final size puts it.
    const TableGeometry g = ComputeGeometry(h.Table().width() * 15.0, h.Table().height() * 15.0);
    EXPECT_EQ(h.Model().Spot().Left, RoundTwips(g.BoardLeft));
    EXPECT_DOUBLE_EQ(h.Model().Sprites()[21].Top, g.RowTop(6));
    EXPECT_DOUBLE_EQ(h.Model().Sprites()[4].Top, g.RowTop(2));
    // The hand spot sits 100 twips below the board's top edge.
    EXPECT_DOUBLE_EQ(h.Model().Spot().Top, g.BoardTop + 100);
    EXPECT_DOUBLE_EQ(h.Model().Sprites()[28].Top, g.BoardTop);
    EXPECT_EQ(h.Model().Labels()[0].Top, g.BoardTop);
    for (const StatusLabel& label : h.Model().Labels()) EXPECT_TRUE(label.Shown);
    int faceUp = 0;
    for (const Sprite& s : h.Model().Sprites()) {
        EXPECT_TRUE(s.Shown);
        faceUp += s.Picture.Back ? 0 : 1;
    }
    // Seven sprites show their face, and every other one shows its back.
    EXPECT_EQ(faceUp, 7);
}

TEST(WindowResize, EveryResizeRecentresTheTableAndSpreadsTheRows) {
    WindowHarness h;
    h.Open();
    const double spotLeft = h.Model().Spot().Left;
    const double card21 = h.Model().Sprites()[21].Left;
    h.Window().resize(h.Window().width() + 100, h.Window().height() + 60);
    QApplication::processEvents();
    const TableGeometry g = ComputeGeometry(h.Table().width() * 15.0, h.Table().height() * 15.0);
    EXPECT_EQ(h.Model().Spot().Left, RoundTwips(g.BoardLeft));
    // Card 21 moves sideways by exactly the spot's shift, so the whole table recentres as one.
    EXPECT_DOUBLE_EQ(h.Model().Sprites()[21].Left - card21, h.Model().Spot().Left - spotLeft);
    EXPECT_DOUBLE_EQ(h.Model().Sprites()[21].Top, g.RowTop(6));
    // The field height is kept truncated to whole twips.
    EXPECT_EQ(h.Model().PrevFieldHeight(), static_cast<int32_t>(g.FieldHeight));
}

TEST(WindowResize, WindowCannotGetSmallerThanTheMinimum) {
    WindowHarness h;
    h.Open();
    // This request is below the minimum, yet the layout must still follow the client size the
    // window really keeps.
    h.Window().resize(200, 150);
    QApplication::processEvents();
    EXPECT_GE(h.Window().frameGeometry().width(), 640);
    EXPECT_GE(h.Window().frameGeometry().height(), 480);
    const TableGeometry g = ComputeGeometry(h.Table().width() * 15.0, h.Table().height() * 15.0);
    EXPECT_EQ(h.Model().Spot().Left, RoundTwips(g.BoardLeft));
}

TEST(WindowResize, MinimisedWindowIsNotLaidOutUntilRestored) {
    WindowHarness h;
    h.Open();
    h.Window().showMinimized();
    QApplication::processEvents();
    const double spotLeft = h.Model().Spot().Left;
    h.Window().resize(h.Window().width() + 200, h.Window().height());
    QApplication::processEvents();
    // While minimised, a resize must not move the spot. Only showNormal triggers the relayout.
    EXPECT_EQ(h.Model().Spot().Left, spotLeft);
    h.Window().showNormal();
    QApplication::processEvents();
    const TableGeometry g = ComputeGeometry(h.Table().width() * 15.0, h.Table().height() * 15.0);
    EXPECT_EQ(h.Model().Spot().Left, RoundTwips(g.BoardLeft));
}

TEST(WindowPort, MessagesAreMeasuredWithTheirFontOneOrTwoLines) {
    QWidget owner;
    QtWindowPort port(owner);
    const TwipSize one = port.MeasureMessage("Game Clear", 36);
    const TwipSize two = port.MeasureMessage("Congratulations!\r\nPerfect Game", 36);
    const TwipSize big = port.MeasureMessage("Game Clear", 72);
    EXPECT_GT(one.Width, 0);
    // The CR-LF pair splits the text into two lines, so the height roughly doubles. Doubling the
    // font size does the same.
    EXPECT_GE(two.Height, 1.8 * one.Height);
    EXPECT_GT(two.Width, one.Width);
    EXPECT_GE(big.Height, 1.8 * one.Height);
    // Widths come in whole pixels, which are multiples of 15 twips.
    EXPECT_EQ(std::fmod(one.Width, 15.0), 0.0);
}

}  // namespace
}  // namespace tessary
