// The pictures as the game loads them from its resources.

#include "card_art.h"
#include "art_pixels.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QResource>
#include <cstring>

#include <array>

namespace tessary {
namespace {

using test::CountPixels;
using test::IsDark;
using test::IsRed;
using test::IsTableGreen;
using test::IsWhite;

QImage Load(CardArt art) {
    QImage image(CardArtPath(art));
    return image.convertToFormat(QImage::Format_ARGB32);
}

struct ArtSize {
    CardArt art;
    const char* path;
    int width;
    int height;
};

constexpr std::array kSizes = {
    ArtSize{CardArt::Spades, ":/assets/spades.png", 858, 101},
    ArtSize{CardArt::Hearts, ":/assets/hearts.png", 858, 101},
    ArtSize{CardArt::Clubs, ":/assets/clubs.png", 858, 101},
    ArtSize{CardArt::Diamonds, ":/assets/diamonds.png", 858, 101},
    ArtSize{CardArt::Back, ":/assets/back.png", 66, 101},
    ArtSize{CardArt::Next, ":/assets/next.png", 66, 101},
    ArtSize{CardArt::End, ":/assets/end.png", 66, 101},
    ArtSize{CardArt::Icon, ":/assets/icon.png", 32, 32},
    ArtSize{CardArt::LargeIcon, ":/assets/tessary.png", 256, 256},
};

TEST(CardArt, EveryResourceLoadsAtItsSize) {
    for (const ArtSize& expected : kSizes) {
        SCOPED_TRACE(expected.path);
        EXPECT_EQ(CardArtPath(expected.art), QString::fromLatin1(expected.path));
        const QImage image(QString::fromLatin1(expected.path));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), expected.width);
        EXPECT_EQ(image.height(), expected.height);
    }
}

TEST(CardArt, SuitLetterChoosesStrip) {
    EXPECT_EQ(SuitStripFor('S'), CardArt::Spades);
    EXPECT_EQ(SuitStripFor('H'), CardArt::Hearts);
    EXPECT_EQ(SuitStripFor('C'), CardArt::Clubs);
    EXPECT_EQ(SuitStripFor('D'), CardArt::Diamonds);
    EXPECT_EQ(SuitStripFor('X'), CardArt::Spades);
    EXPECT_EQ(kStripPixelWidth, 858);
}

struct SuitCase {
    CardArt strip;
    bool red;
};

constexpr std::array kSuits = {SuitCase{CardArt::Spades, false}, SuitCase{CardArt::Hearts, true},
                               SuitCase{CardArt::Clubs, false}, SuitCase{CardArt::Diamonds, true}};

// Pictures copied straight onto the table must be opaque, including the
// table-green corners, so that inverting a picked card inverts them too.
TEST(CardArt, CardPicturesAreOpaque) {
    for (CardArt art : {CardArt::Spades, CardArt::Hearts, CardArt::Clubs, CardArt::Diamonds,
                        CardArt::Back, CardArt::Next, CardArt::End}) {
        SCOPED_TRACE(CardArtPath(art).toStdString());
        const QImage image = Load(art);
        EXPECT_EQ(CountPixels(image, image.rect(), [](QRgb p) { return qAlpha(p) != 255; }), 0);
    }
}

// Every 66-pixel column of a strip is one whole card: green outside the
// rounded corners, the dark edge on its first and last column, white just
// inside, and something drawn in its middle.
TEST(CardArt, StripsHoldThirteenFacesAtTheirColumns) {
    for (const SuitCase& suit : kSuits) {
        const QImage strip = Load(suit.strip);
        for (int rank = 1; rank <= kStripRanks; ++rank) {
            SCOPED_TRACE(CardArtPath(suit.strip).toStdString() + " rank " + std::to_string(rank));
            const int left = (rank - 1) * kCardPixelWidth;
            const int right = left + kCardPixelWidth - 1;
            const int bottom = kCardPixelHeight - 1;
            for (const QPoint corner :
                 {QPoint(left, 0), QPoint(right, 0), QPoint(left, bottom), QPoint(right, bottom)}) {
                EXPECT_TRUE(IsTableGreen(strip.pixel(corner)));
            }
            for (int y : {20, 50, 80}) {
                EXPECT_TRUE(IsDark(strip.pixel(left, y)));
                EXPECT_TRUE(IsDark(strip.pixel(right, y)));
                EXPECT_TRUE(IsWhite(strip.pixel(left + 1, y)));
                EXPECT_TRUE(IsWhite(strip.pixel(right - 1, y)));
            }
            const QRect inside(left + 1, 1, kCardPixelWidth - 2, kCardPixelHeight - 2);
            EXPECT_EQ(CountPixels(strip, inside.adjusted(3, 3, -3, -3), IsTableGreen), 0);
            const QRect middle(left + 13, 3, kCardPixelWidth - 26, kCardPixelHeight - 6);
            EXPECT_GT(CountPixels(strip, middle, [](QRgb p) { return !IsWhite(p); }), 40);
        }
    }
}

// The number cards are drawn in the suit's ink alone: red suits have red and
// no black inside the edge, black suits the other way round.
TEST(CardArt, SuitInkMatchesColour) {
    for (const SuitCase& suit : kSuits) {
        const QImage strip = Load(suit.strip);
        for (int rank = 1; rank <= 10; ++rank) {
            SCOPED_TRACE(CardArtPath(suit.strip).toStdString() + " rank " + std::to_string(rank));
            const QRect inside((rank - 1) * kCardPixelWidth + 3, 3, kCardPixelWidth - 6,
                               kCardPixelHeight - 6);
            const int red = CountPixels(strip, inside, IsRed);
            const int dark = CountPixels(strip, inside, IsDark);
            if (suit.red) {
                EXPECT_GT(red, 60);
                EXPECT_EQ(dark, 0);
            } else {
                EXPECT_GT(dark, 60);
                EXPECT_EQ(red, 0);
            }
        }
    }
}

// Number cards carry one pip more per rank, so their ink grows with the rank.
TEST(CardArt, InkGrowsWithThePipCount) {
    for (const SuitCase& suit : kSuits) {
        const QImage strip = Load(suit.strip);
        const auto ink = [&](int rank) {
            const QRect middle((rank - 1) * kCardPixelWidth + 13, 8, 40, 85);
            return CountPixels(strip, middle, [](QRgb p) { return !IsWhite(p); });
        };
        for (int rank = 3; rank <= 10; ++rank) {
            SCOPED_TRACE(CardArtPath(suit.strip).toStdString() + " rank " + std::to_string(rank));
            EXPECT_GT(ink(rank), ink(rank - 1));
        }
    }
}

// The corner index stands top left and again, turned half round, bottom right.
TEST(CardArt, IndexIsRepeatedUpsideDown) {
    for (const SuitCase& suit : kSuits) {
        const QImage strip = Load(suit.strip);
        for (int rank = 1; rank <= kStripRanks; ++rank) {
            SCOPED_TRACE(CardArtPath(suit.strip).toStdString() + " rank " + std::to_string(rank));
            const int left = (rank - 1) * kCardPixelWidth;
            const QRect topLeft(left + 2, 2, 10, 22);
            const QImage index = strip.copy(topLeft);
            const QImage turned =
                strip.copy(QRect(left + kCardPixelWidth - 12, kCardPixelHeight - 24, 10, 22))
                    .mirrored(true, true);
            EXPECT_GT(CountPixels(index, index.rect(), [](QRgb p) { return !IsWhite(p); }), 20);
            int largest = 0;
            for (int y = 0; y < index.height(); ++y) {
                for (int x = 0; x < index.width(); ++x) {
                    const QRgb a = index.pixel(x, y);
                    const QRgb b = turned.pixel(x, y);
                    largest =
                        std::max({largest, std::abs(qRed(a) - qRed(b)),
                                  std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
                }
            }
            EXPECT_LE(largest, 24);
        }
    }
}

// Court cards are pictures in several colours, not just the suit's ink.
TEST(CardArt, CourtCardsAreColourful) {
    const auto isBlue = [](QRgb p) { return qBlue(p) > 140 && qRed(p) < 80 && qGreen(p) < 110; };
    const auto isGold = [](QRgb p) { return qRed(p) > 200 && qGreen(p) > 160 && qBlue(p) < 90; };
    const auto isSkin = [](QRgb p) {
        return qRed(p) > 240 && qGreen(p) > 200 && qGreen(p) < 235 && qBlue(p) > 160 &&
               qBlue(p) < 200;
    };
    for (const SuitCase& suit : kSuits) {
        const QImage strip = Load(suit.strip);
        for (int rank = 11; rank <= 13; ++rank) {
            SCOPED_TRACE(CardArtPath(suit.strip).toStdString() + " rank " + std::to_string(rank));
            const QRect picture((rank - 1) * kCardPixelWidth + 14, 7, 38, 87);
            EXPECT_GT(CountPixels(strip, picture, isBlue), 10);
            EXPECT_GT(CountPixels(strip, picture, isGold), 30);
            EXPECT_GT(CountPixels(strip, picture, isSkin), 20);
        }
    }
}

TEST(CardArt, BackHasFrameAndFourBandColours) {
    const QImage back = Load(CardArt::Back);
    EXPECT_TRUE(IsTableGreen(back.pixel(0, 0)));
    EXPECT_TRUE(IsTableGreen(back.pixel(65, 100)));
    EXPECT_TRUE(IsDark(back.pixel(0, 50)));
    EXPECT_TRUE(IsWhite(back.pixel(2, 50)));
    EXPECT_TRUE(IsDark(back.pixel(4, 50)));
    EXPECT_TRUE(IsDark(back.pixel(33, 4)));
    const QRect bands(7, 7, 52, 87);
    const std::array<std::function<bool(QRgb)>, 4> colours = {
        [](QRgb p) { return qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80; },
        [](QRgb p) { return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) < 80; },
        [](QRgb p) { return qRed(p) < 80 && qGreen(p) < 120 && qBlue(p) > 200; },
        [](QRgb p) { return qRed(p) < 80 && qGreen(p) > 170 && qBlue(p) > 200; },
    };
    for (const auto& colour : colours) EXPECT_GT(CountPixels(back, bands, colour), 200);
    EXPECT_EQ(CountPixels(back, bands, IsWhite), 0);
}

// The markers are drawn centred into the hand spot, so the word must sit in
// the middle of the picture, in its exact colour, on nothing but green.
TEST(CardArt, MarkersAreCentredWordsOnGreen) {
    struct MarkerCase {
        CardArt art;
        QColor ink;
    };
    for (const MarkerCase& marker : {MarkerCase{CardArt::Next, QColor(255, 255, 0)},
                                     MarkerCase{CardArt::End, QColor(255, 0, 0)}}) {
        SCOPED_TRACE(CardArtPath(marker.art).toStdString());
        const QImage image = Load(marker.art);
        const QRect word =
            test::BoundingBox(image, image.rect(), [](QRgb p) { return !IsTableGreen(p); });
        ASSERT_FALSE(word.isEmpty());
        EXPECT_GT(word.width(), 20);
        EXPECT_GT(word.height(), 10);
        EXPECT_LE(std::abs(word.left() - (image.width() - 1 - word.right())), 1);
        EXPECT_LE(std::abs(word.top() - (image.height() - 1 - word.bottom())), 1);
        const QRgb ink = marker.ink.rgb();
        EXPECT_GT(CountPixels(image, word, [ink](QRgb p) { return (p | 0xff000000) == ink; }), 60);
    }
}

TEST(CardArt, IconsHaveATransparentSurroundAndAPicture) {
    for (CardArt art : {CardArt::Icon, CardArt::LargeIcon}) {
        SCOPED_TRACE(CardArtPath(art).toStdString());
        const QImage icon = Load(art);
        const int last = icon.width() - 1;
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(icon.pixel(last, last)), 0);
        const QRect middle(icon.width() / 4, icon.height() / 4, icon.width() / 2,
                           icon.height() / 2);
        EXPECT_EQ(CountPixels(icon, middle, [](QRgb p) { return qAlpha(p) != 255; }), 0);
        EXPECT_GT(CountPixels(icon, icon.rect(), IsWhite), icon.width() * icon.height() / 20);
        EXPECT_GT(CountPixels(icon, icon.rect(), IsRed), 0);
    }
}

}  // namespace
}  // namespace tessary

namespace tessary {
namespace {

TEST(CardArt, RawCopiesShowTheSamePixelsWithoutDecoding) {
    for (CardArt art : {CardArt::Spades, CardArt::Hearts, CardArt::Clubs, CardArt::Diamonds,
                        CardArt::Back, CardArt::Next, CardArt::End, CardArt::Icon}) {
        const QString png = CardArtPath(art);
        const QString name = png.section('/', -1).section('.', 0, 0);
        const QResource raw(QStringLiteral(":/assets/raw/%1.raw").arg(name));
        ASSERT_TRUE(raw.isValid()) << name.toStdString();
        EXPECT_EQ(raw.compressionAlgorithm(), QResource::NoCompression) << name.toStdString();

        const QImage loaded = LoadCardArt(art);
        // Shared with the resource's own memory: nothing was decoded.
        EXPECT_EQ(loaded.constBits(), raw.data() + 16) << name.toStdString();
        const QImage decoded = QImage(png).convertToFormat(loaded.format());
        ASSERT_EQ(loaded.size(), decoded.size()) << name.toStdString();
        for (int y = 0; y < loaded.height(); ++y) {
            ASSERT_EQ(std::memcmp(loaded.constScanLine(y), decoded.constScanLine(y),
                                  static_cast<size_t>(loaded.width()) * 4),
                      0)
                << name.toStdString() << " row " << y;
        }
    }
    // The desktop icon has no raw copy and is decoded.
    EXPECT_EQ(LoadCardArt(CardArt::LargeIcon).size(), QSize(256, 256));
}

}  // namespace
}  // namespace tessary
