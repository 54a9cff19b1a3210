// What the table widget paints, pixel by pixel against the artwork.
#include <gtest/gtest.h>

#include <set>

#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>

#include "table/model/layout.h"
#include "table/window/table_fonts.h"
#include "tests/window/card_layers.h"
#include "tests/window/window_harness.h"

namespace tessary {
namespace {

using testing::DeckWith;
using testing::WindowHarness;

QImage Art(const char* name) {
    return QImage(QString(":/assets/%1.png").arg(name)).convertToFormat(QImage::Format_ARGB32);
}

QRgb Inverse(QRgb c) {
    return qRgb(255 - qRed(c), 255 - qGreen(c), 255 - qBlue(c));
}

// Compares every pixel of a 66 × 101 place where `owner` is what lies on top
// with the picture at (sx, sy): exactly where the picture is opaque, and
// where it is not (outside a card's rounded corners) with the picture laid
// over what lies beneath it. Returns how many pixels were compared.
template <typename Owner, typename Map>
int ExpectPlaceShows(const QImage& table, const PixelRect& place, const QImage& art, int sx,
                     Owner owner, Map map, const testing::CardLayers* layers = nullptr) {
    int compared = 0;
    int wrong = 0;
    for (int y = 0; y < place.Height; ++y) {
        for (int x = 0; x < place.Width; ++x) {
            if (!owner(place.X + x, place.Y + y)) continue;
            ++compared;
            const QRgb shown = table.pixel(place.X + x, place.Y + y) | 0xff000000;
            const QRgb picture = art.pixel(sx + x, y);
            bool right = false;
            QRgb want = 0;
            if (qAlpha(picture) == 255 || layers == nullptr) {
                want = map(picture) | 0xff000000;
                right = shown == want;
            } else {
                const auto layered = layers->At(place.X + x, place.Y + y);
                want = layered ? layered->Colour : 0;
                right = layered && testing::CardLayers::Matches(shown, *layered);
            }
            if (!right && ++wrong <= 3) {
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << shown << " not "
                              << want;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    return compared;
}

QRect ToRect(const PixelRect& r) {
    return {r.X, r.Y, r.Width, r.Height};
}

class WindowPaint : public ::testing::Test {
  protected:
    bool OverALabel(int x, int y) {
        for (const StatusLabel& l : h.Model().Labels()) {
            if (ToRect(TableModel::ToPixels(l.Left, l.Top, 1500, 255)).contains(x, y)) return true;
        }
        return false;
    }
    void SetUp() override {
        h.Open();
        // Queen of diamonds, ace of spades and king of clubs in the bottom row.
        h.Deal(DeckWith({{21, "D12"}, {22, "S01"}, {27, "C13"}}));
    }
    int ExpectSlotShows(const QImage& table, int16_t slot, const QImage& art, int sx,
                        bool inverted = false) {
        const testing::CardLayers layers(h.Model());
        return ExpectPlaceShows(
            table, h.Model().SpritePixels(slot), art, sx,
            [&](int x, int y) { return h.Model().SpriteAt(x, y) == slot; },
            [&](QRgb c) { return inverted ? Inverse(c) : c; }, &layers);
    }
    WindowHarness h;
};

TEST_F(WindowPaint, FacesComeFromTheirSuitStripAtTheRankColumn) {
    const QImage table = h.Render();
    EXPECT_EQ(ExpectSlotShows(table, 21, Art("diamonds"), 11 * 66), 66 * 101);
    EXPECT_EQ(ExpectSlotShows(table, 22, Art("spades"), 0), 66 * 101);
    EXPECT_EQ(ExpectSlotShows(table, 27, Art("clubs"), 12 * 66), 66 * 101);
}

TEST_F(WindowPaint, FaceDownCardsShowTheBackWhereverTheyShow) {
    const QImage table = h.Render();
    EXPECT_GT(ExpectSlotShows(table, 0, Art("back"), 0), 66 * 20);   // top of the field
    EXPECT_GT(ExpectSlotShows(table, 28, Art("back"), 0), 66 * 90);  // top of the hand
}

TEST_F(WindowPaint, PickedCardShowsEveryChannelInverted) {
    h.Press(21);
    QImage table = h.Render();
    EXPECT_EQ(ExpectSlotShows(table, 21, Art("diamonds"), 11 * 66, true), 66 * 101);
    // A white area of the face becomes black.
    const PixelRect r = h.Model().SpritePixels(21);
    EXPECT_EQ(table.pixel(r.X + 33, r.Y + 50) | 0xff000000,
              Inverse(Art("diamonds").pixel(11 * 66 + 33, 50)));
    h.Press(21);  // alone: unpicked, shown normally again
    table = h.Render();
    EXPECT_EQ(ExpectSlotShows(table, 21, Art("diamonds"), 11 * 66), 66 * 101);
}

// Every pixel where cards lie is the topmost card's picture laid over what
// lies beneath it: outside a card's rounded corners the card beneath shows
// (or the table), never a green left in the picture. Picked cards too.
TEST_F(WindowPaint, EveryCardPixelIsItsPictureOverWhatLiesBeneath) {
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        const QImage table = h.Render();
        const testing::CardLayers layers(h.Model());
        const QRect spot = ToRect(h.Model().HandSpotPixels());
        int compared = 0;
        int wrong = 0;
        for (int y = 0; y < table.height(); ++y) {
            for (int x = 0; x < table.width(); ++x) {
                const auto want = layers.At(x, y);
                if (!want || spot.contains(x, y) || OverALabel(x, y)) continue;
                ++compared;
                const QRgb shown = table.pixel(x, y) | 0xff000000;
                if (!testing::CardLayers::Matches(shown, *want) && ++wrong <= 3) {
                    ADD_FAILURE() << x << "," << y << " is " << std::hex << shown << " not "
                                  << want->Colour;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(compared, 28 * 66 * 40);
    };
    check("after the deal");
    h.Press(21);
    check("a card picked");
    h.Press(21);
    for (int turn = 0; turn < 5; ++turn) h.TurnHand();
    check("hand cards turned");
}

// The fault seen in play: the top right corner of a bottom-row card lies
// over the back of the card above it, and showed table green there; picked,
// it showed the inverse of green.
TEST_F(WindowPaint, CornerOverAnotherCardShowsThatCardPickedOrNot) {
    const PixelRect card = h.Model().SpritePixels(21);
    const QPoint corner(card.X + card.Width - 1, card.Y);
    const int16_t beneath = 15;  // row 5, face down
    const PixelRect under = h.Model().SpritePixels(beneath);
    ASSERT_TRUE(QRect(under.X, under.Y, under.Width, under.Height).contains(corner));
    ASSERT_EQ(qAlpha(Art("diamonds").pixel(12 * 66 - 1, 0)), 0);
    const QRgb back = Art("back").pixel(corner.x() - under.X, corner.y() - under.Y) | 0xff000000;
    ASSERT_NE(back, qRgb(0, 128, 0));

    EXPECT_EQ(h.Render().pixel(corner) | 0xff000000, back);
    h.Press(21);
    ASSERT_TRUE(h.Model().Sprites()[21].Picture.Inverted);
    EXPECT_EQ(h.Render().pixel(corner) | 0xff000000, back);
    // The bottom left corner lies over nothing: the table shows.
    EXPECT_EQ(h.Render().pixel(card.X, card.Y + card.Height - 1) | 0xff000000, qRgb(0, 128, 0));
}

TEST_F(WindowPaint, EmptyHandSpotShowsTheNextMarker) {
    for (int turn = 0; turn < 24; ++turn) h.TurnHand();
    ASSERT_EQ(h.Model().Spot().Mark, Marker::NextPass);
    const QImage table = h.Render();
    const int compared = ExpectPlaceShows(
        table, h.Model().HandSpotPixels(), Art("next"), 0,
        [&](int x, int y) { return h.Model().SpriteAt(x, y) == kNoSlot; },
        [](QRgb c) { return c; });
    EXPECT_EQ(compared, 66 * 101);
    // The turned cards: the last one face up on the current-card spot.
    const CardCode last = h.State().Deck[51];
    EXPECT_EQ(h.State().CurrentCard, last);
    EXPECT_FALSE(h.Model().Sprites()[51].Picture.Back);
}

TEST_F(WindowPaint, StatusLinesAreBlackWithYellowTextAndARedNegativeScore) {
    h.TurnHand();  // score -10
    const QImage table = h.Render();
    auto colours = [&](int label) {
        const StatusLabel& l = h.Model().Labels()[label];
        const PixelRect r = TableModel::ToPixels(l.Left, l.Top, 1500, 255);
        std::set<QRgb> seen;
        for (int y = r.Y; y < r.Y + r.Height; ++y) {
            for (int x = r.X; x < r.X + r.Width; ++x) seen.insert(table.pixel(x, y) | 0xff000000);
        }
        EXPECT_EQ(table.pixel(r.X + r.Width - 2, r.Y + 1) | 0xff000000, qRgb(0, 0, 0));
        return seen;
    };
    const auto hand = colours(0);
    EXPECT_TRUE(hand.count(qRgb(255, 255, 0))) << "yellow text";
    const auto score = colours(4);
    EXPECT_TRUE(score.count(qRgb(255, 0, 0))) << "red text";
    EXPECT_FALSE(score.count(qRgb(255, 255, 0)));
}

// The five lines of the status box keep a few pixels off both edges of their
// box, whatever the numbers: the longest scores are drawn condensed, the
// lines that fit as they are keep the status font as it is.
TEST(StatusLineFont, EveryLineKeepsOffItsBoxsEdges) {
    InstallTableFontSubstitutes();
    const int width = TableModel::ToPixels(0, 0, measure::kLabelWidth, measure::kLabelHeight).Width;
    const struct {
        const char* Text;
        bool FitsAsItIs;
    } lines[] = {
        {"手札 : 24 枚", true},        {"捨札 : 0 枚", true},
        {"場札 : 28 枚", true},        {"回数 : 3 回目", true},
        {"得点 : 0 点", true},         {"得点 : -720 点", true},
        {"得点 : 4,520 点", false},    {"得点 : 12,345 点", false},
        {"得点 : -123,456 点", false}, {"得点 : -2,147,483,648 点", false},
    };
    for (const auto& line : lines) {
        const QString text = QString::fromUtf8(line.Text);
        const QFont font = StatusFontFor(text, width);
        EXPECT_LE(QFontMetricsF(font).horizontalAdvance(text), width - 2 * kStatusTextInset)
            << line.Text;
        EXPECT_EQ(font == StatusFont(), line.FitsAsItIs) << line.Text;
    }
}

TEST_F(WindowPaint, TheLongestScoreLeavesItsBoxsEdgesBlack) {
    h.Input().Run([](Game& game) {
        game.State.Score = -123456;
        return Outcome{};
    });
    h.Table().update();
    const QImage table = h.Render();
    const StatusLabel& score = h.Model().Labels()[4];
    ASSERT_EQ(score.Text, "得点 : -123,456 点");
    const PixelRect r = TableModel::ToPixels(score.Left, score.Top, 1500, 255);
    int red = 0;
    for (int y = r.Y; y < r.Y + r.Height; ++y) {
        for (int x = r.X; x < r.X + r.Width; ++x) {
            const QRgb pixel = table.pixel(x, y) | 0xff000000;
            const bool edge = x < r.X + kStatusTextInset || x >= r.X + r.Width - kStatusTextInset;
            if (edge) {
                EXPECT_EQ(pixel, qRgb(0, 0, 0)) << x - r.X << "," << y - r.Y;
            }
            if (qRed(pixel) > 128 && qGreen(pixel) < 64) ++red;
        }
    }
    EXPECT_GT(red, 0) << "the score is drawn";
}

TEST_F(WindowPaint, ClearMessageIsPaleYellowOverTheGreenTable) {
    h.Deal(DeckWith({{0, "S13"}}));
    h.ClearFieldButTop();
    h.DoublePress(0);
    const MessageLabel& m = h.Model().ClearMessage();
    ASSERT_TRUE(m.Shown);
    EXPECT_EQ(m.Text, "Game Clear");
    const QImage table = h.Render();
    const PixelRect r = TableModel::ToPixels(m.Left, m.Top, m.Width, m.Height);
    bool text = false;
    for (int y = r.Y; y < r.Y + r.Height && !text; ++y) {
        for (int x = r.X; x < r.X + r.Width && !text; ++x) {
            text = (table.pixel(x, y) | 0xff000000) == qRgb(255, 255, 128);
        }
    }
    EXPECT_TRUE(text);
    // No background of its own: the table shows at its left end.
    EXPECT_EQ(table.pixel(r.X + 1, r.Y + r.Height / 2) | 0xff000000, qRgb(0, 128, 0));
}

TEST_F(WindowPaint, PerfectMessageTakesTwoLines) {
    h.Deal(DeckWith({{0, "S13"}}));
    h.ClearFieldButTop();
    // Every hand card gone as well: the next removal clears the last card.
    h.Input().Run([](Game& game) {
        for (int16_t s = kFirstHandSlot; s <= kLastSlot; ++s) game.State.OnTable[s] = false;
        game.State.Hand.fill(CardCode());
        game.State.HandCount = 0;
        return Outcome{};
    });
    h.DoublePress(0);
    const MessageLabel& m = h.Model().ClearMessage();
    ASSERT_TRUE(m.Shown);
    EXPECT_EQ(m.PointSize, 36);
    const QFontMetrics metrics(MessageFont(36));
    EXPECT_GE(m.Height, 2 * metrics.height() * 15 - 15);
    EXPECT_LT(m.Height, 3 * metrics.height() * 15);
    EXPECT_GE(m.Width, metrics.horizontalAdvance("Congratulations!") * 15);
}

TEST(WindowFonts, JapaneseFamiliesResolveToTheIpaFonts) {
    InstallTableFontSubstitutes();
    EXPECT_EQ(QFontInfo(StatusFont()).family(), "IPAGothic");
    EXPECT_EQ(QFontInfo(MessageFont(24)).family(), "IPAMincho");
    EXPECT_EQ(QFontInfo(QFont("MS Mincho")).family(), "IPAMincho");
    EXPECT_EQ(QFontInfo(QFont("MS Gothic")).family(), "IPAGothic");
    EXPECT_EQ(StatusFont().family(), QString::fromUtf8("ＭＳ ゴシック"));
    EXPECT_DOUBLE_EQ(StatusFont().pointSizeF(), 9.75);
    EXPECT_TRUE(MessageFont(72).bold());
    EXPECT_TRUE(MessageFont(72).italic());
}

}  // namespace
}  // namespace tessary
