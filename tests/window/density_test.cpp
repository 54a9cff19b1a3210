// The table on screens of other pixel densities: cards, back, markers and
// the picked look are the pictures drawn for the density, copied one to one
// onto device pixels at the places the layout gives in logical pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <functional>

#include "art/art_canvas.h"
#include "art/serif_text.h"
#include "art/table_art.h"
#include "assets/card_art.h"
#include "tests/support/committed_art.h"
#include "tests/window/card_layers.h"
#include "tests/window/window_harness.h"

namespace tessary {
namespace {

using testing::DeckWith;
using testing::WindowHarness;

// The table rendered into a picture of ratio device pixels per logical pixel.
QImage RenderAt(WindowHarness& h, qreal ratio) {
    const QSize logical = h.Table().size();
    QImage image(static_cast<int>(std::ceil(logical.width() * ratio)),
                 static_cast<int>(std::ceil(logical.height() * ratio)), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    h.Table().render(&image);
    return image;
}

// The picture of a name drawn for ratio, as the game takes it: the one drawn
// beforehand for a common density, else drawn by the artwork's code.
QImage PictureFor(qreal ratio, const QString& name) {
    for (const int hundredths : cardart::kShippedDensities) {
        if (std::abs(ratio * 100 - hundredths) < 0.05) {
            return test::CommittedDensityPicture(hundredths, name);
        }
    }
    return cardart::DrawTablePicture(name, cardart::InstalledSerifFont(),
                                     cardart::ResolutionFor(ratio))
        .convertToFormat(QImage::Format_ARGB32);
}

QImage InvertedPicture(QImage picture) {
    picture.invertPixels(QImage::InvertRgb);
    return picture;
}

// Where a picture for a place starts on the device: the device pixel nearest
// to the place's top-left corner.
QPoint DeviceCorner(const PixelRect& place, qreal ratio) {
    return {static_cast<int>(std::lround(place.X * ratio)),
            static_cast<int>(std::lround(place.Y * ratio))};
}

// How many opaque pixels of picture the rendering shows exactly at at;
// the differing ones are reported (the first three).
int ExpectShowsOneToOne(const QImage& render, QPoint at, const QImage& picture) {
    int compared = 0;
    int wrong = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb want = picture.pixel(x, y);
            if (qAlpha(want) != 255) continue;
            ++compared;
            const QRgb shown = render.pixel(at.x() + x, at.y() + y) | 0xff000000;
            if (shown != want && ++wrong <= 3) {
                ADD_FAILURE() << "device pixel " << x << "," << y << " is " << std::hex << shown
                              << " not " << want;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    return compared;
}

class WindowDensity : public ::testing::TestWithParam<double> {
  protected:
    void SetUp() override {
        h.Open();
        h.Deal(DeckWith({{21, "D12"}, {22, "S01"}, {27, "C13"}}));
    }
    WindowHarness h;
};

// Every ratio a screen may report: the common ones, drawn beforehand, and
// others, drawn by the game itself.
INSTANTIATE_TEST_SUITE_P(
    Ratios, WindowDensity, ::testing::Values(1.25, 1.5, 1.75, 2.0, 2.5, 3.0, 1.33, 2.25),
    [](const auto& info) {
        return QStringLiteral("x%1").arg(std::lround(info.param * 100)).toStdString();
    });

TEST_P(WindowDensity, FacesBackAndPickAreThePicturesDrawnForTheRatio) {
    const qreal ratio = GetParam();
    QImage render = RenderAt(h, ratio);
    const QSize device = cardart::DeviceSize(QSize(66, 101), ratio);
    struct Shown {
        int16_t slot;
        const char* name;
    };
    // Cards nothing lies over: the bottom row and the top of the hand.
    for (const Shown& card :
         {Shown{21, "D12"}, Shown{22, "S01"}, Shown{27, "C13"}, Shown{28, "back"}}) {
        SCOPED_TRACE(card.name);
        const QImage picture = PictureFor(ratio, QString::fromLatin1(card.name));
        ASSERT_EQ(picture.size(), device);
        const QPoint at = DeviceCorner(h.Model().SpritePixels(card.slot), ratio);
        EXPECT_GT(ExpectShowsOneToOne(render, at, picture),
                  device.width() * device.height() * 9 / 10);
    }
    // Picked: the inverted picture, and the corner beside it is the table.
    h.Press(21);
    render = RenderAt(h, ratio);
    const QPoint at = DeviceCorner(h.Model().SpritePixels(21), ratio);
    ExpectShowsOneToOne(render, at, InvertedPicture(PictureFor(ratio, QStringLiteral("D12"))));
    EXPECT_EQ(render.pixel(at + QPoint(0, device.height() - 1)) | 0xff000000, qRgb(0, 128, 0));
}

TEST_P(WindowDensity, EmptyHandSpotShowsTheMarkerDrawnForTheRatio) {
    const qreal ratio = GetParam();
    for (int turn = 0; turn < 24; ++turn) h.TurnHand();
    ASSERT_EQ(h.Model().Spot().Mark, Marker::NextPass);
    const QImage render = RenderAt(h, ratio);
    const QImage picture = PictureFor(ratio, QStringLiteral("next"));
    const QPoint at = DeviceCorner(h.Model().HandSpotPixels(), ratio);
    EXPECT_EQ(ExpectShowsOneToOne(render, at, picture), picture.width() * picture.height());
}

// Sharpness of the large red pip in the middle of an ace (logical pixels
// 20..45 x 35..65 of the card) as the table shows it at ratio: of the pixels
// that are not plain paper, the share on its edge, neither paper nor full
// ink. An edge is a line and the pip an area, so a pip drawn for a ratio r
// has about 1/r of the standard share, while the standard picture enlarged,
// in steps or smoothly, keeps all of it or more.
double EdgeShare(const QImage& render, QPoint corner, qreal ratio) {
    const QRect index(corner + QPoint(static_cast<int>(std::lround(20 * ratio)),
                                      static_cast<int>(std::lround(35 * ratio))),
                      QSize(static_cast<int>(std::lround(26 * ratio)),
                            static_cast<int>(std::lround(31 * ratio))));
    int ink = 0;
    int edge = 0;
    for (int y = index.top(); y <= index.bottom(); ++y) {
        for (int x = index.left(); x <= index.right(); ++x) {
            const QRgb p = render.pixel(x, y);
            if (qRed(p) > 235 && qGreen(p) > 235 && qBlue(p) > 235) continue;
            if (qGreen(p) < 40 && qBlue(p) < 48) {
                ++ink;
            } else {
                ++edge;
            }
        }
    }
    return ink + edge == 0 ? 1.0 : static_cast<double>(edge) / (ink + edge);
}

// Blocks of ratio x ratio device pixels that are not one colour, in the
// index of the card (its top-left corner, rank and pip): none where a
// standard picture is enlarged in whole steps.
int MixedBlocks(const QImage& render, QPoint corner, int ratio) {
    int mixed = 0;
    for (int y = 2; y < 25; ++y) {
        for (int x = 1; x < 13; ++x) {
            const QPoint block = corner + QPoint(x * ratio, y * ratio);
            bool same = true;
            for (int dy = 0; dy < ratio; ++dy) {
                for (int dx = 0; dx < ratio; ++dx) {
                    same = same && render.pixel(block + QPoint(dx, dy)) == render.pixel(block);
                }
            }
            if (!same) ++mixed;
        }
    }
    return mixed;
}

TEST(WindowSharpness, CardsAreDrawnAtDeviceResolutionNotEnlarged) {
    WindowHarness h;
    h.Open();
    h.Deal(DeckWith({{21, "D01"}}));
    const PixelRect place = h.Model().SpritePixels(21);
    const QImage standard = RenderAt(h, 1.0);
    const QPoint at1(place.X, place.Y);
    const double share1 = EdgeShare(standard, at1, 1.0);
    ASSERT_GT(share1, 0.1);  // the standard pip has soft edges to lose
    const QImage card1 = standard.copy(QRect(at1, QSize(66, 101)));
    for (const double ratio : {1.5, 2.0, 3.0}) {
        SCOPED_TRACE(ratio);
        const QImage render = RenderAt(h, ratio);
        const QPoint at = DeviceCorner(place, ratio);
        const double share = EdgeShare(render, at, ratio);
        // Drawn for the ratio: about 1/ratio of the standard share of edge.
        EXPECT_LT(share, share1 * (1 + 1 / ratio) / 2) << share << " against " << share1;

        // Controls: the standard card enlarged, by steps and smoothly, keeps
        // its share of edge or more; the bound above tells them apart.
        const QSize big = cardart::DeviceSize(QSize(66, 101), ratio);
        for (const Qt::TransformationMode mode :
             {Qt::FastTransformation, Qt::SmoothTransformation}) {
            const QImage enlarged = card1.scaled(big, Qt::IgnoreAspectRatio, mode);
            const double control = EdgeShare(enlarged, QPoint(0, 0), ratio);
            EXPECT_GE(control, share1 * (1 + 1 / ratio) / 2)
                << "control " << mode << " " << control;
        }
        if (ratio == std::round(ratio)) {
            const int r = static_cast<int>(ratio);
            EXPECT_GT(MixedBlocks(render, at, r), 40);
            const QImage steps = card1.scaled(big, Qt::IgnoreAspectRatio, Qt::FastTransformation);
            EXPECT_EQ(MixedBlocks(steps, QPoint(0, 0), r), 0);
        }
        RecordProperty("share", std::to_string(share));
    }
    RecordProperty("share1", std::to_string(share1));
}

}  // namespace
}  // namespace tessary
