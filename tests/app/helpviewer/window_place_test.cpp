// Where the help viewer's window comes back from a saved place.
#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "app/helpviewer/window_place.h"

namespace tessary {
namespace {

constexpr int kBar = 20;
const QSize kSmallest(320, 240);
const QRect kScreen(0, 0, 1024, 768);

struct PlaceCase {
    const char* what;
    QRect available;
    QRect saved;
    std::optional<QRect> placed;
};

TEST(FitSavedPlace, BringsTheWindowOntoTheScreenNoLargerThanIt) {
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
        const std::optional<QRect> placed = FitSavedPlace(c.available, c.saved, kBar, kSmallest);
        EXPECT_EQ(placed.has_value(), c.placed.has_value()) << c.what;
        if (placed && c.placed) {
            EXPECT_EQ(*placed, *c.placed) << c.what << ": got " << placed->x() << "," << placed->y()
                                          << " " << placed->width() << "x" << placed->height();
        }
        if (placed) {
            // Whatever was saved, the title bar is on the screen.
            EXPECT_TRUE(c.available.contains(
                QRect(placed->left(), placed->top() - kBar, placed->width(), kBar)))
                << c.what;
        }
    }
}

}  // namespace
}  // namespace tessary
