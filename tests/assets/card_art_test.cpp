// The pictures as the game loads them from its resources.

#include "assets/card_art.h"
#include "tests/assets/art_pixels.h"
#include "tests/support/committed_art.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include <QResource>
#include <cstring>

#include <array>
#include <functional>
#include <vector>

#include "art/program_icon.h"
#include "art/table_art.h"

namespace tessary {
namespace {

using test::CountPixels;
using test::IsDark;
using test::IsRed;
using test::IsTableGreen;
using test::IsWhite;

// Converting to ARGB32 makes pixel() carry the alpha in one known format for every test below; a
// missing resource stays a null image.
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

// A strip holds thirteen card columns side by side, 13 × 66 = 858 pixels; the back and the two
// markers are one card each.
constexpr std::array kSizes = {
    ArtSize{CardArt::Spades, ":/assets/spades.png", 858, 101},
    ArtSize{CardArt::Hearts, ":/assets/hearts.png", 858, 101},
    ArtSize{CardArt::Clubs, ":/assets/clubs.png", 858, 101},
    ArtSize{CardArt::Diamonds, ":/assets/diamonds.png", 858, 101},
    ArtSize{CardArt::Back, ":/assets/back.png", 66, 101},
    ArtSize{CardArt::Next, ":/assets/next.png", 66, 101},
    ArtSize{CardArt::End, ":/assets/end.png", 66, 101},
};

TEST(CardArt, EveryResourceLoadsAtItsSize) {
    for (const ArtSize& expected : kSizes) {
        SCOPED_TRACE(expected.path);
        EXPECT_EQ(CardArtPath(expected.art), QString::fromLatin1(expected.path));
        // Loaded by the literal path as well as compared with CardArtPath, so both the naming and
        // the built-in resource are pinned.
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
    // A letter that names no suit falls back to the spades strip instead of failing.
    EXPECT_EQ(SuitStripFor('X'), CardArt::Spades);
    EXPECT_EQ(kStripPixelWidth, 858);
}

struct SuitCase {
    CardArt strip;
    bool red;
};

// The red flag tells the ink tests which colour a suit's number cards must be drawn in.
constexpr std::array kSuits = {SuitCase{CardArt::Spades, false}, SuitCase{CardArt::Hearts, true},
                               SuitCase{CardArt::Clubs, false}, SuitCase{CardArt::Diamonds, true}};

// Whether every pixel of a card-sized picture at (left, 0) is opaque except
// in the four corners, size x size pixels each, that its rounding cuts off;
// and the outermost corner pixels are fully transparent.
void ExpectTransparentOnlyInCorners(const QImage& image, int left, int size) {
    const int right = left + kCardPixelWidth - 1;
    const int bottom = kCardPixelHeight - 1;
    const QRect card(left, 0, kCardPixelWidth, kCardPixelHeight);
    int seeThrough = 0;
    int outsideCorners = 0;
    for (int y = 0; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            if (qAlpha(image.pixel(x, y)) == 255) continue;
            ++seeThrough;
            // With left 66 and size 5, right is 131 and bottom 100, so x in 66..70 or 127..131
            // together with y in 0..4 or 96..100 counts as corner.
            const bool inCorner =
                (x < left + size || x > right - size) && (y < size || y > bottom - size);
            if (!inCorner) ++outsideCorners;
        }
    }
    EXPECT_EQ(outsideCorners, 0);
    // At least twelve see-through pixels in all, so the corners are really cut; the check below
    // then requires each outermost corner pixel to be clear.
    EXPECT_GE(seeThrough, 4 * 3);
    for (const QPoint corner :
         {card.topLeft(), card.topRight(), card.bottomLeft(), card.bottomRight()}) {
        EXPECT_EQ(qAlpha(image.pixel(corner)), 0) << corner.x() << "," << corner.y();
    }
}

// Faces and back show what lies beneath them outside their rounded corners,
// and nowhere else; the markers are the whole hand spot and opaque.
TEST(CardArt, CardsAreTransparentOnlyOutsideTheirRoundedCorners) {
    for (CardArt art :
         {CardArt::Spades, CardArt::Hearts, CardArt::Clubs, CardArt::Diamonds, CardArt::Back}) {
        const QImage image = Load(art);
        // Steps one card width at a time across the whole picture: thirteen columns for a strip,
        // one for the back.
        for (int left = 0; left < image.width(); left += kCardPixelWidth) {
            SCOPED_TRACE(CardArtPath(art).toStdString() + " column " + std::to_string(left));
            ExpectTransparentOnlyInCorners(image, left, 5);
        }
    }
    for (CardArt art : {CardArt::Next, CardArt::End}) {
        SCOPED_TRACE(CardArtPath(art).toStdString());
        const QImage image = Load(art);
        // The markers have no rounding at all: every pixel is opaque.
        EXPECT_EQ(CountPixels(image, image.rect(), [](QRgb p) { return qAlpha(p) != 255; }), 0);
    }
}

// Every 66-pixel column of a strip is one whole card: nothing outside the
// rounded corners, the dark edge on its first and last column, white just
// inside, and something drawn in its middle.
TEST(CardArt, StripsHoldThirteenFacesAtTheirColumns) {
    for (const SuitCase& suit : kSuits) {
        const QImage strip = Load(suit.strip);
        for (int rank = 1; rank <= kStripRanks; ++rank) {
            SCOPED_TRACE(CardArtPath(suit.strip).toStdString() + " rank " + std::to_string(rank));
            // Rank 3, for example, spans columns 132 to 197.
            const int left = (rank - 1) * kCardPixelWidth;
            const int right = left + kCardPixelWidth - 1;
            const int bottom = kCardPixelHeight - 1;
            for (const QPoint corner :
                 {QPoint(left, 0), QPoint(right, 0), QPoint(left, bottom), QPoint(right, bottom)}) {
                EXPECT_EQ(qAlpha(strip.pixel(corner)), 0);
            }
            for (int y : {20, 50, 80}) {
                EXPECT_TRUE(IsDark(strip.pixel(left, y)));
                EXPECT_TRUE(IsDark(strip.pixel(right, y)));
                EXPECT_TRUE(IsWhite(strip.pixel(left + 1, y)));
                EXPECT_TRUE(IsWhite(strip.pixel(right - 1, y)));
            }
            const QRect inside(left + 1, 1, kCardPixelWidth - 2, kCardPixelHeight - 2);
            // Inside the dark edge and a further 3-pixel margin, no pixel may be the exact table
            // green.
            EXPECT_EQ(CountPixels(strip, inside.adjusted(3, 3, -3, -3), IsTableGreen), 0);
            // For rank 1 this is x 13..52, y 3..97, which must hold more than 40 pixels that are
            // not white.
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
        // Only ranks 1 to 10; the court cards are checked for colours of their own further down.
        for (int rank = 1; rank <= 10; ++rank) {
            SCOPED_TRACE(CardArtPath(suit.strip).toStdString() + " rank " + std::to_string(rank));
            // Inset by 3 on each side, which leaves out the dark edge, so black suits' edge cannot
            // count as ink and red suits must show no dark pixel at all.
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
            // One fixed 40 × 85 window per card, so the pixel counts of different ranks are
            // comparable.
            const QRect middle((rank - 1) * kCardPixelWidth + 13, 8, 40, 85);
            return CountPixels(strip, middle, [](QRgb p) { return !IsWhite(p); });
        };
        // Each rank from 3 to 10 is compared with the one below it; the ace never takes part in a
        // comparison.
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
            // The index box starts 2 pixels in from the top-left corner.
            const QRect topLeft(left + 2, 2, 10, 22);
            const QImage index = strip.copy(topLeft);
            // This box ends 2 pixels short of the right and bottom edges (x left+54..left+63, y
            // 77..98); mirroring it both ways turns it half round onto the top-left box.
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
            // Any channel of any pixel may differ by up to 24 between the index and its turned
            // copy.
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
            // The picture window for rank 11 is x 674..711, y 7..93, inside the card's frame.
            const QRect picture((rank - 1) * kCardPixelWidth + 14, 7, 38, 87);
            EXPECT_GT(CountPixels(strip, picture, isBlue), 10);
            EXPECT_GT(CountPixels(strip, picture, isGold), 30);
            EXPECT_GT(CountPixels(strip, picture, isSkin), 20);
        }
    }
}

TEST(CardArt, BackHasFrameAndFourBandColours) {
    const QImage back = Load(CardArt::Back);
    // Both the top-left corner and the bottom-right corner, at (65, 100) on the 66 × 101 back, are
    // fully transparent.
    EXPECT_EQ(qAlpha(back.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(back.pixel(65, 100)), 0);
    // Across the middle row the frame runs dark at x 0, white at x 2 and dark again at x 4; the
    // top edge is dark at (33, 4).
    EXPECT_TRUE(IsDark(back.pixel(0, 50)));
    EXPECT_TRUE(IsWhite(back.pixel(2, 50)));
    EXPECT_TRUE(IsDark(back.pixel(4, 50)));
    EXPECT_TRUE(IsDark(back.pixel(33, 4)));
    // The bands area spans x 7..58 and y 7..93; each of the four colours must fill more than 200
    // of its pixels, and none may be white.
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
        // Everything that is not the exact table green counts as part of the word.
        const QRect word =
            test::BoundingBox(image, image.rect(), [](QRgb p) { return !IsTableGreen(p); });
        ASSERT_FALSE(word.isEmpty());
        EXPECT_GT(word.width(), 20);
        EXPECT_GT(word.height(), 10);
        // The margins on the two sides may differ by one pixel at most: in a 66-pixel-wide marker
        // a word spanning x 10..54 leaves 10 on the left and 11 on the right, which passes.
        EXPECT_LE(std::abs(word.left() - (image.width() - 1 - word.right())), 1);
        EXPECT_LE(std::abs(word.top() - (image.height() - 1 - word.bottom())), 1);
        const QRgb ink = marker.ink.rgb();
        // OR-ing in 0xff000000 sets the alpha to full, matching QColor::rgb(), which always
        // reports full alpha, so only the colour decides.
        EXPECT_GT(CountPixels(image, word, [ink](QRgb p) { return (p | 0xff000000) == ink; }), 60);
    }
}

// The icon at every size it is drawn at: square, a transparent surround, an
// opaque tile with white cards and red in the middle.
TEST(CardArt, IconAtEveryDrawnSize) {
    // Exactly eight drawn sizes.
    ASSERT_EQ(cardart::kIconSizes.size(), 8u);
    for (const int size : cardart::kIconSizes) {
        SCOPED_TRACE(size);
        EXPECT_EQ(ProgramIconPath(size), QStringLiteral(":/assets/icons/tessary-%1.png").arg(size));
        const QImage icon = QImage(ProgramIconPath(size)).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(icon.size(), QSize(size, size));
        const int last = size - 1;
        EXPECT_LT(qAlpha(icon.pixel(0, 0)), 16);
        EXPECT_LT(qAlpha(icon.pixel(last, last)), 16);
        // The central half square must be fully opaque; for size 32 that is the 16 × 16 block
        // starting at (8, 8).
        const QRect middle(size / 4, size / 4, size / 2, size / 2);
        EXPECT_EQ(CountPixels(icon, middle, [](QRgb p) { return qAlpha(p) != 255; }), 0);
        // For size 32, more than 51 white pixels, and further down more than 128 of the table
        // green.
        EXPECT_GT(CountPixels(icon, icon.rect(), IsWhite), size * size / 20);
        EXPECT_GT(CountPixels(icon, icon.rect(), IsRed), 0);
        EXPECT_GT(CountPixels(icon, icon.rect(), IsTableGreen), size * size / 8);
    }
}

// The icon handed to the window system holds every drawn size, each one the
// drawing made for it, not another size scaled.
TEST(CardArt, ProgramIconOffersEveryDrawnSize) {
    const QIcon icon = ProgramIcon();
    QList<QSize> expected;
    for (const int size : cardart::kIconSizes) expected << QSize(size, size);
    // The sizes come back in the order of kIconSizes, and no size is added that was not drawn.
    EXPECT_EQ(icon.availableSizes(), expected);
    for (const int size : cardart::kIconSizes) {
        SCOPED_TRACE(size);
        const QImage shown =
            icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage drawn = QImage(ProgramIconPath(size)).convertToFormat(QImage::Format_ARGB32);
        // The pixmap asked for at each size equals its own file pixel for pixel, so no size was
        // produced by scaling another.
        EXPECT_EQ(shown, drawn);
    }
}

// The 1x picture of a name of cardart::TablePictureNames().
QImage StandardPicture(const QString& name) {
    // Any other name is a suit letter and a two-digit rank: "H07" takes the hearts strip, rank 7,
    // so the copy starts at x = 6 × 66 = 396.
    if (name == QLatin1String("back")) return Load(CardArt::Back);
    if (name == QLatin1String("next")) return Load(CardArt::Next);
    if (name == QLatin1String("end")) return Load(CardArt::End);
    const QImage strip = Load(SuitStripFor(name.front().toLatin1()));
    return strip.copy((name.mid(1).toInt() - 1) * kCardPixelWidth, 0, kCardPixelWidth,
                      kCardPixelHeight);
}

// A picture laid on the table green, as the player sees it.
QImage OnGreen(const QImage& picture) {
    // RGB32 has no alpha; after the fill with green, the picture is painted over it, so
    // transparent corners come out green as they do on the table.
    QImage table(picture.size(), QImage::Format_RGB32);
    table.fill(test::kTableGreen);
    QPainter painter(&table);
    painter.drawImage(0, 0, picture);
    return table;
}

TEST(DenserArt, EveryShippedDensityHoldsEveryPictureAtItsDeviceSize) {
    const QStringList names = cardart::TablePictureNames();
    // 55 names: the 52 faces, from S01 to D13 at index 51, plus back, next and end.
    ASSERT_EQ(names.size(), 55);
    EXPECT_EQ(names.front(), QStringLiteral("S01"));
    EXPECT_EQ(names[51], QStringLiteral("D13"));
    for (const int hundredths : cardart::kShippedDensities) {
        // The standard 66 × 101 card size is scaled by the density as a factor, so 150 hundredths
        // means 1.5.
        const QSize size =
            cardart::DeviceSize(QSize(kCardPixelWidth, kCardPixelHeight), hundredths / 100.0);
        for (const QString& name : names) {
            SCOPED_TRACE(test::CommittedDensityFile(hundredths, name).toStdString());
            const QImage image = test::CommittedDensityPicture(hundredths, name);
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(image.size(), size);
            const bool marker = name == QLatin1String("next") || name == QLatin1String("end");
            const QRgb corner = image.pixel(0, 0);
            // Faces and the back keep a transparent top-left corner at every density; the markers
            // are opaque there.
            EXPECT_EQ(qAlpha(corner), marker ? 255 : 0);
            EXPECT_EQ(qAlpha(image.pixel(size.width() / 2, size.height() / 2)), 255);
        }
    }
    EXPECT_TRUE(test::CommittedDensityFile(150, QStringLiteral("H07"))
                    .endsWith(QStringLiteral("assets/density/150/H07.png")));
}

// Mean difference of two pictures of one size, per colour channel.
double MeanDifference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        // Rows are read as QRgb, so both images must share one 32-bit format and one size; a and b
        // come from OnGreen, and a is also scaled down.
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            sum += std::abs(qRed(p[x]) - qRed(q[x])) + std::abs(qGreen(p[x]) - qGreen(q[x])) +
                   std::abs(qBlue(p[x]) - qBlue(q[x]));
        }
    }
    // The result lies between 0 and 255: if every pixel differs by 30 in red alone, the mean is 30
    // / 3 = 10.
    return sum / (3.0 * a.width() * a.height());
}

// Averaged down to the standard size, a denser picture is the standard one
// of its name, the same drawing only finer: nearer to it than to any other
// picture of the table.
TEST(DenserArt, SameDrawingAsTheStandardPictures) {
    const QStringList names = cardart::TablePictureNames();
    std::vector<QImage> standard;
    for (const QString& name : names) standard.push_back(OnGreen(StandardPicture(name)));
    for (const int hundredths : cardart::kShippedDensities) {
        for (qsizetype i = 0; i < names.size(); ++i) {
            SCOPED_TRACE(test::CommittedDensityFile(hundredths, names[i]).toStdString());
            const QImage dense = OnGreen(test::CommittedDensityPicture(hundredths, names[i]));
            // Smooth scaling straight to 66 × 101, ignoring aspect, averages the denser pixels
            // back to the standard grid.
            const QImage down = dense.scaled(kCardPixelWidth, kCardPixelHeight,
                                             Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            const double own = MeanDifference(down, standard[static_cast<std::size_t>(i)]);
            double nearestOther = 1e9;
            for (qsizetype k = 0; k < names.size(); ++k) {
                if (k == i) continue;
                nearestOther = std::min(
                    nearestOther, MeanDifference(down, standard[static_cast<std::size_t>(k)]));
            }
            // The picture must lie within a mean difference of 16 of its own standard picture.
            EXPECT_LT(own, 16.0);
            // Averaging down by a whole factor loses less than by a fraction.
            const double margin = hundredths % 100 == 0 ? 2.0 : 1.0;
            // At 200 a mean difference of 5 to its own picture needs more than 10 to every other
            // picture; at 150 it needs just more than 5.
            EXPECT_LT(own * margin, nearestOther) << own << " against " << nearestOther;
        }
    }
}
}  // namespace
}  // namespace tessary

namespace tessary {
namespace {

TEST(CardArt, RawCopiesShowTheSamePixelsWithoutDecoding) {
    struct Picture {
        QString png;
        std::function<QImage()> load;
    };
    std::vector<Picture> pictures;
    for (CardArt art : {CardArt::Spades, CardArt::Hearts, CardArt::Clubs, CardArt::Diamonds,
                        CardArt::Back, CardArt::Next, CardArt::End}) {
        // Each PNG path is paired with the loader under test; the lambda captures the art by
        // value, so the loop variable may change.
        pictures.push_back({CardArtPath(art), [art] { return LoadCardArt(art); }});
    }
    for (const int size : cardart::kIconSizes) {
        pictures.push_back({ProgramIconPath(size), [size] { return LoadProgramIcon(size); }});
    }
    for (const Picture& picture : pictures) {
        const QString& png = picture.png;
        // ":/assets/spades.png" becomes "spades" and ":/assets/icons/tessary-32.png" becomes
        // "icons/tessary-32", giving the raw paths ":/assets/raw/spades.raw" and
        // ":/assets/raw/icons/tessary-32.raw".
        const QString name = png.mid(QStringLiteral(":/assets/").size()).chopped(4);
        const QResource raw(QStringLiteral(":/assets/raw/%1.raw").arg(name));
        ASSERT_TRUE(raw.isValid()) << name.toStdString();
        // Only an uncompressed resource can have its bytes used in place.
        EXPECT_EQ(raw.compressionAlgorithm(), QResource::NoCompression) << name.toStdString();

        const QImage loaded = picture.load();
        // Shared with the resource's own memory: nothing was decoded.
        EXPECT_EQ(loaded.constBits(), raw.data() + 16) << name.toStdString();
        const QImage decoded = QImage(png).convertToFormat(loaded.format());
        ASSERT_EQ(loaded.size(), decoded.size()) << name.toStdString();
        for (int y = 0; y < loaded.height(); ++y) {
            // Compares width × 4 bytes per row, which is only the pixels, so any padding at the
            // end of a row is left out.
            ASSERT_EQ(std::memcmp(loaded.constScanLine(y), decoded.constScanLine(y),
                                  static_cast<size_t>(loaded.width()) * 4),
                      0)
                << name.toStdString() << " row " << y;
        }
    }
}

// The pictures for denser screens are built in as raw pixels, kept
// compressed: unpacked, each shows exactly the committed picture.
TEST(CardArt, DensityPicturesUnpackToTheCommittedPixels) {
    for (const int hundredths : cardart::kShippedDensities) {
        for (const QString& name : cardart::TablePictureNames()) {
            SCOPED_TRACE(test::CommittedDensityFile(hundredths, name).toStdString());
            const QResource raw(QStringLiteral(":/assets/raw/%1/%2.raw")
                                    .arg(cardart::DensityFolder(hundredths), name));
            ASSERT_TRUE(raw.isValid());
            // These are compressed, so unlike the strips and icons, loading must unpack them into
            // memory of their own.
            EXPECT_NE(raw.compressionAlgorithm(), QResource::NoCompression);
            const QImage loaded = LoadDensityPicture(hundredths, name);
            ASSERT_FALSE(loaded.isNull());
            const QImage committed =
                test::CommittedDensityPicture(hundredths, name).convertToFormat(loaded.format());
            ASSERT_EQ(loaded.size(), committed.size());
            EXPECT_EQ(loaded, committed);
        }
    }
    // A density with no shipped pictures and an unknown picture name both give a null image
    // instead of failing.
    EXPECT_TRUE(LoadDensityPicture(137, QStringLiteral("S01")).isNull());
    EXPECT_TRUE(LoadDensityPicture(200, QStringLiteral("X99")).isNull());
}
}  // namespace
}  // namespace tessary
