// How much larger the dialogs are drawn for the desktop's font.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>

#include "base/twips.h"
#include "ui/dialog_scale.h"

namespace tessary {
namespace {

QFont SansAt(double points) {
    QFont font(QStringLiteral("Sans Serif"));
    font.setPointSizeF(points);
    return font;
}

TEST(DialogScale, FollowsTheFontsHeightAboveTheDesignSize) {
    // 9 points are the design size at 96 dots per inch; smaller text keeps
    // the layout as drawn.
    EXPECT_DOUBLE_EQ(DialogScale(SansAt(8)), 1.0);
    EXPECT_DOUBLE_EQ(DialogScale(SansAt(9)), 1.0);
    double previous = 1.0;
    for (const double points : {11.0, 12.0, 14.0, 20.0}) {
        const QFont font = SansAt(points);
        QFont design = font;
        design.setPixelSize(12);
        const double scale = DialogScale(font);
        EXPECT_DOUBLE_EQ(scale, QFontMetricsF(font).height() / QFontMetricsF(design).height())
            << points;
        EXPECT_GT(scale, previous) << points;
        // Roughly the ratio of the sizes, as the font's height follows them.
        EXPECT_NEAR(scale, points / 9.0, 0.1) << points;
        previous = scale;
    }
    // A font given in pixels, as some desktops give it.
    QFont pixels = SansAt(9);
    pixels.setPixelSize(24);
    EXPECT_NEAR(DialogScale(pixels), 2.0, 0.1);
}

TEST(DialogUnits, AtScaleOneEveryLengthIsThePlainConversion) {
    const DialogUnits units;
    for (const int twips : {0, 7, 8, 15, 120, 195, 1793, 2738, 4455, 5370}) {
        EXPECT_EQ(units.Pixels(twips), TwipsToPixels(twips)) << twips;
    }
    EXPECT_EQ(units.Rect(1793, 4005, 840, 390), QRect(120, 267, 56, 26));
    EXPECT_EQ(units.Size(5370, 4455), QSize(358, 297));
}

TEST(DialogUnits, ScaleEveryLengthAndNeverShrink) {
    const DialogUnits larger(1.5);
    EXPECT_EQ(larger.Pixels(150), 15);
    EXPECT_EQ(larger.Size(5370, 4455), QSize(537, 446));
    EXPECT_EQ(larger.Rect(120, 120, 300, 30), QRect(12, 12, 30, 3));
    // A scale below one is taken as one.
    EXPECT_DOUBLE_EQ(DialogUnits(0.5).Scale(), 1.0);
}

}  // namespace
}  // namespace tessary
