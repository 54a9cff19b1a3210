// Where the help viewer's window comes back from a saved place.
#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "app/helpviewer/window_place.h"

namespace tessary {
namespace {

// Height of the title bar that sits just above a placed rect's top edge, since each placed rect is
// the window without its bar.
constexpr int kBar = 20;
const QSize kSmallest(320, 240);
const QRect kScreen(0, 0, 1024, 768);
// A title bar and nothing else around the window.
const QMargins kBarOnly(0, kBar, 0, 0);

// An empty placed means FitSavedPlace gives no place, so the caller uses its default.
struct PlaceCase {
    const char* what;
    QRect available;
    QRect saved;
    std::optional<QRect> placed;
};

// With ThisScreen only the title bar must stay on the screen. Worked: y 780 with height 400 moves
// to 768 - 400 = 368, and x 900 with width 600 moves to 1024 - 600 = 424. A window larger than the
// screen is cut to 1024 x 748 and placed at (0, 20).
TEST(FitSavedPlace, BringsTheWindowOntoTheScreenNoLargerThanIt) {
    // Rects built from corners include both ends: INT_MAX - 500 to INT_MAX - 100 gives a width of
    // 401, placed at 623. Swapped corners give a negative size, which gives no place.
    const PlaceCase cases[] = {
        {"on the screen: kept", kScreen, {100, 100, 600, 400}, QRect(100, 100, 600, 400)},
        {"the bar just on the screen: kept",
         kScreen,
         {0, kBar, 1024, 748},
         QRect(0, kBar, 1024, 748)},
        {"lower part past the bottom, bar on the screen: kept",
         kScreen,
         {100, 700, 600, 400},
         QRect(100, 700, 600, 400)},
        {"huge and far away",
         kScreen,
         {40000, -40000, 32767, 32767},
         QRect(0, kBar, 1024, 768 - kBar)},
        {"larger than the screen, on it",
         kScreen,
         {0, 0, 2000, 1500},
         QRect(0, kBar, 1024, 768 - kBar)},
        {"bar above the top", kScreen, {100, 5, 600, 400}, QRect(100, kBar, 600, 400)},
        {"bar below the bottom", kScreen, {100, 780, 600, 400}, QRect(100, 368, 600, 400)},
        {"partly past the left edge", kScreen, {-50, 100, 600, 400}, QRect(0, 100, 600, 400)},
        {"partly past the right edge", kScreen, {900, 100, 600, 400}, QRect(424, 100, 600, 400)},
        {"too small: raised to the least size",
         kScreen,
         {100, 100, 10, 10},
         QRect(100, 100, 320, 240)},
        {"near the end of int", kScreen,
         QRect(QPoint(INT_MAX - 500, INT_MAX - 500), QPoint(INT_MAX - 100, INT_MAX - 100)),
         QRect(1024 - 401, 768 - 401, 401, 401)},
        {"near the start of int", kScreen,
         QRect(QPoint(INT_MIN + 1, INT_MIN + 1), QPoint(INT_MIN + 400, INT_MIN + 400)),
         QRect(0, kBar, 400, 400)},
        {"a second screen to the right",
         QRect(1024, 0, 1280, 1024),
         {0, 0, 600, 400},
         QRect(1024, kBar, 600, 400)},
        {"a screen smaller than the least size",
         QRect(0, 0, 300, 200),
         {10, 30, 600, 400},
         QRect(0, kBar, 300, 200 - kBar)},
        {"an empty saved size: the default", kScreen, {100, 100, 0, 0}, std::nullopt},
        {"a negative saved size: the default", kScreen, QRect(QPoint(500, 500), QPoint(100, 100)),
         std::nullopt},
        {"no screen area: the default", QRect(), {100, 100, 600, 400}, std::nullopt},
    };
    for (const PlaceCase& c : cases) {
        const std::optional<QRect> placed =
            FitSavedPlace(c.available, c.saved, kBarOnly, kSmallest, SavedOn::ThisScreen);
        EXPECT_EQ(placed.has_value(), c.placed.has_value()) << c.what;
        if (placed && c.placed) {
            EXPECT_EQ(*placed, *c.placed) << c.what << ": got " << placed->x() << "," << placed->y()
                                          << " " << placed->width() << "x" << placed->height();
        }
        // Every result must keep the kBar-high strip above its top inside the available area.
        if (placed) {
            // Whatever was saved, the title bar is on the screen.
            EXPECT_TRUE(c.available.contains(
                QRect(placed->left(), placed->top() - kBar, placed->width(), kBar)))
                << c.what;
        }
    }
}

// A place saved on another screen, or at another scale, comes back whole:
// the window with its frame, as far as the screen can hold it.
TEST(FitSavedPlace, APlaceFromElsewhereBringsTheWholeWindowOntoTheScreen) {
    // A frame of 1 on each side, the title bar on top and 5 below. With AnotherScreen the whole
    // framed window must fit.
    const QMargins frame(1, kBar, 1, 5);
    // Saved at scale 1 on 1280 x 1024, brought back at scale 2 on a screen
    // of 2560 x 1600 device pixels: 1280 x 800 in the window system's.
    const QRect scaled(0, 0, 1280, 800);
    // Worked: 348 + 680 + 5 reaches 1033, past 800, so y becomes 800 - 5 - 680 = 115. An x of 900
    // becomes 1280 - 1 - 600 = 679. A height of 1360 is cut to 800 - 20 - 5 = 775.
    const PlaceCase cases[] = {
        {"lower part past the bottom", scaled, {379, 348, 900, 680}, QRect(379, 115, 900, 680)},
        {"already whole on the screen: kept",
         scaled,
         {100, 100, 600, 400},
         QRect(100, 100, 600, 400)},
        {"right part past the edge", scaled, {900, 100, 600, 400}, QRect(679, 100, 600, 400)},
        {"frame past the left edge", scaled, {0, 100, 600, 400}, QRect(1, 100, 600, 400)},
        {"taller than the screen: cut to it",
         scaled,
         {10, 10, 900, 1360},
         QRect(10, kBar, 900, 800 - kBar - 5)},
        {"on a second screen that is gone",
         scaled,
         {1500, 300, 600, 400},
         QRect(679, 300, 600, 400)},
    };
    for (const PlaceCase& c : cases) {
        const std::optional<QRect> placed =
            FitSavedPlace(c.available, c.saved, frame, kSmallest, SavedOn::AnotherScreen);
        ASSERT_TRUE(placed.has_value()) << c.what;
        EXPECT_EQ(*placed, *c.placed) << c.what << ": got " << placed->x() << "," << placed->y()
                                      << " " << placed->width() << "x" << placed->height();
        EXPECT_TRUE(c.available.contains(placed->marginsAdded(frame))) << c.what;
    }
    // The same place saved on this very screen keeps its lower part past
    // the edge: the player may have put it there.
    EXPECT_EQ(FitSavedPlace(scaled, {379, 348, 900, 680}, frame, kSmallest, SavedOn::ThisScreen),
              QRect(379, 348, 900, 680));
}

// The framed size is cut to the screen: 640 x 512 gives 638 x 487. A size that already fits, or a
// null screen, comes back unchanged.
TEST(FitDefaultSize, ANewWindowIsNoLargerThanTheScreenCanHold) {
    const QMargins frame(1, kBar, 1, 5);
    EXPECT_EQ(FitDefaultSize(QRect(0, 0, 1280, 1024), QSize(900, 680), frame), QSize(900, 680));
    EXPECT_EQ(FitDefaultSize(QRect(0, 0, 640, 512), QSize(900, 680), frame),
              QSize(638, 512 - kBar - 5));
    EXPECT_EQ(FitDefaultSize(QRect(), QSize(900, 680), frame), QSize(900, 680));
}

}  // namespace
}  // namespace tessary
