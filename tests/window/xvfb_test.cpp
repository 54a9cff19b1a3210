// The real program on a real X server: the first deal lies where the layout
// says for the client area the window got.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <map>
#include <vector>

#include "art/program_icon.h"
#include "art/table_art.h"
#include "assets/card_art.h"
#include "table/model/layout.h"
#include "table/model/table_model.h"
#include "tests/support/built_in_art.h"
#include "tests/support/committed_art.h"
#include "tests/support/window_icons.h"
#include "tests/support/x_session.h"

namespace tessary {
namespace {

using e2e::Desktop;
using e2e::OwnWindowManager;
using e2e::OwnXServer;
using e2e::ProgramRun;
using e2e::Sandbox;

using test::Art;

// Whether the screen shows the picture at (sx, 0) wherever the picture is
// opaque (outside its rounded corners a card shows what lies beneath).
bool SameAt(const QImage& shot, const QPoint& at, const QImage& art, int sx) {
    for (int y = 0; y < 101; ++y) {
        for (int x = 0; x < 66; ++x) {
            const QRgb picture = art.pixel(sx + x, y);
            if (qAlpha(picture) == 255 &&
                (shot.pixel(at.x() + x, at.y() + y) | 0xff000000) != picture) {
                return false;
            }
        }
    }
    return true;
}

TEST(WindowOnXvfb, FirstDealLiesWhereTheLayoutSays) {
    const QString missing = e2e::MissingTool({"Xvfb", "xdotool", "xwininfo", "import"});
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString() << " missing";
    OwnXServer x;
    ASSERT_TRUE(x.Start());

    // The program runs from a folder of its own, with its own stores.
    Sandbox box;
    ASSERT_TRUE(box.Create());
    const Desktop desk(box.Environment(x.Display()));
    ProgramRun game(box, desk.Env());
    ASSERT_TRUE(game.Start());

    // Wait for the mapped window and its first painted table: the dealt
    // bottom row shows below the menu bar. Under load both take a while.
    const std::array<QImage, 4> strips{Art("spades"), Art("hearts"), Art("clubs"), Art("diamonds")};
    const QString shotFile = box.Home() + "/shot.png";
    QRect window;
    QImage shot;
    int clientTop = -1;
    auto firstFaceShows = [&] {
        const TableGeometry g =
            ComputeGeometry(window.width() * 15.0, (window.bottom() + 1 - clientTop) * 15.0);
        const PixelRect r =
            TableModel::ToPixels(FieldPlace(g, 21).Left, FieldPlace(g, 21).Top, 990, 1515);
        const QPoint at(window.left() + r.X, clientTop + r.Y);
        for (const QImage& strip : strips) {
            for (int rank = 0; rank < 13; ++rank) {
                if (SameAt(shot, at, strip, rank * 66)) return true;
            }
        }
        return false;
    };
    const bool painted = e2e::WaitFor([&] {
        const QStringList ids = desk.Visible("^Tessary$");
        if (ids.isEmpty()) return false;
        window = desk.Geometry(ids.first());
        if (window.width() < 100 || window.height() < 100) return false;
        shot = desk.Screenshot(shotFile);
        if (shot.isNull() || !shot.rect().contains(window)) return false;
        // The client area starts below the menu bar, at the first green row.
        clientTop = -1;
        for (int y = window.top(); y < window.bottom(); ++y) {
            if ((shot.pixel(window.left() + 2, y) | 0xff000000) == qRgb(0, 128, 0)) {
                clientTop = y;
                break;
            }
        }
        return clientTop > window.top() && firstFaceShows();
    });
    ASSERT_TRUE(painted) << "no painted table in a window named Tessary";

    // Without a window manager there is no frame: the outer size is the
    // window's own.
    EXPECT_EQ(window.size(), QSize(667, 552));
    ASSERT_GT(clientTop, window.top());
    const QPoint client(window.left(), clientTop);
    const TableGeometry g =
        ComputeGeometry(window.width() * 15.0, (window.bottom() + 1 - clientTop) * 15.0);
    auto place = [&](TwipPoint p) {
        const PixelRect r = TableModel::ToPixels(p.Left, p.Top, 990, 1515);
        return QRect(client + QPoint(r.X, r.Y), QSize(r.Width, r.Height));
    };

    // Each face-up card of the bottom row is one of the 52 faces, exactly.
    for (int slot = 21; slot <= 27; ++slot) {
        const QPoint at = place(FieldPlace(g, slot)).topLeft();
        bool found = false;
        for (const QImage& strip : strips) {
            for (int rank = 0; rank < 13 && !found; ++rank)
                found = SameAt(shot, at, strip, rank * 66);
        }
        EXPECT_TRUE(found) << "no card face at slot " << slot;
    }
    // The top of the hand stack shows the whole back; the two lower steps
    // show it where the steps above leave them uncovered.
    const QImage back = Art("back");
    const TwipPoint spot = HandSpotPlace(g);
    EXPECT_TRUE(SameAt(shot, place(HandStackPlaceFrom(spot, 0)).topLeft(), back, 0));
    const QRect top = place(HandStackPlaceFrom(spot, 0));
    const QRect middle = place(HandStackPlaceFrom(spot, 8));
    const QRect bottom = place(HandStackPlaceFrom(spot, 16));
    int compared = 0;
    int wrong = 0;
    for (const QRect& step : {middle, bottom}) {
        for (int y = step.top(); y <= step.bottom(); ++y) {
            for (int x = step.left(); x <= step.right(); ++x) {
                const QPoint p(x, y);
                if (top.contains(p) || (step == bottom && middle.contains(p))) continue;
                const QRgb picture = back.pixel(x - step.left(), y - step.top());
                if (qAlpha(picture) != 255) continue;
                ++compared;
                if ((shot.pixel(p) | 0xff000000) != picture) ++wrong;
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "pixels of the lower hand steps that are not the card back";
    EXPECT_GT(compared, 100);
    // Left of the hand stack lies the bare table.
    EXPECT_EQ(shot.pixel(bottom.left() - 2, bottom.center().y()) | 0xff000000, qRgb(0, 128, 0));
}

// The program as a player starts it on a screen of a given density, under a
// window manager, the screen read back from the X server.
struct DensityCase {
    int scale;           // QT_SCALE_FACTOR
    const char* screen;  // of the X server
};

class WindowOnXvfbDensity : public ::testing::TestWithParam<DensityCase> {};

INSTANTIATE_TEST_SUITE_P(Scales, WindowOnXvfbDensity,
                         ::testing::Values(DensityCase{1, "1024x768x24"},
                                           DensityCase{2, "2048x1536x24"}),
                         [](const auto& info) {
                             return QStringLiteral("x%1").arg(info.param.scale).toStdString();
                         });

TEST_P(WindowOnXvfbDensity, CardsAndIconAreTheOnesDrawnForTheScreen) {
    const DensityCase density = GetParam();
    const QString missing =
        e2e::MissingTool({"Xvfb", "openbox", "xdotool", "xwininfo", "xprop", "import"});
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString() << " missing";
    OwnXServer x;
    ASSERT_TRUE(x.Start(QString::fromLatin1(density.screen)));
    OwnWindowManager manager;
    ASSERT_TRUE(manager.Start(x.Display())) << manager.Output().toStdString();

    Sandbox box;
    ASSERT_TRUE(box.Create());
    QProcessEnvironment env = box.Environment(x.Display());
    env.insert("QT_SCALE_FACTOR", QString::number(density.scale));
    env.remove("QT_SCREEN_SCALE_FACTORS");
    env.remove("QT_ENABLE_HIGHDPI_SCALING");
    const Desktop desk(env, true);
    ProgramRun game(box, env);
    ASSERT_TRUE(game.Start());
    const QString id = desk.WaitForWindow("^Tessary$");
    ASSERT_FALSE(id.isEmpty()) << "no window named Tessary";

    // The faces of the bottom row as the screen shows them, once painted:
    // for each, the picture of the 52 that it is, if any.
    const int scale = density.scale;
    std::vector<QImage> faces;
    for (const QString& name : cardart::TablePictureNames().mid(0, 52)) {
        faces.push_back(scale == 1 ? QImage(CardArtPath(SuitStripFor(name.front().toLatin1())))
                                         .convertToFormat(QImage::Format_ARGB32)
                                         .copy((name.mid(1).toInt() - 1) * 66, 0, 66, 101)
                                   : test::CommittedDensityPicture(100 * scale, name));
    }
    const QImage back =
        scale == 1 ? Art("back") : test::CommittedDensityPicture(100 * scale, "back");
    const QString shotFile = box.Home() + "/shot.png";
    int found = 0;
    bool backFound = false;
    QRect window;
    e2e::WaitFor(
        [&] {
            window = desk.Geometry(id);
            const QImage shot = desk.Screenshot(shotFile);
            if (shot.isNull() || !shot.rect().contains(window)) return false;
            int clientTop = -1;
            for (int y = window.top(); y < window.bottom() && clientTop < 0; ++y) {
                if ((shot.pixel(window.left() + 2, y) | 0xff000000) == qRgb(0, 128, 0))
                    clientTop = y;
            }
            if (clientTop < 0) return false;
            // Logical pixels of the client area, at 15 twips each.
            const TableGeometry g = ComputeGeometry(
                window.width() / scale * 15.0, (window.bottom() + 1 - clientTop) / scale * 15.0);
            const auto corner = [&](TwipPoint p) {
                const PixelRect r = TableModel::ToPixels(p.Left, p.Top, 990, 1515);
                return QPoint(window.left() + r.X * scale, clientTop + r.Y * scale);
            };
            found = 0;
            for (int slot = 21; slot <= 27; ++slot) {
                const QPoint at = corner(FieldPlace(g, slot));
                for (const QImage& face : faces) {
                    if (SameAt(shot, at, face, 0)) {
                        ++found;
                        break;
                    }
                }
            }
            backFound = SameAt(shot, corner(HandStackPlaceFrom(HandSpotPlace(g), 0)), back, 0);
            return found == 7 && backFound;
        },
        e2e::kWindowTimeoutMs, 300);
    EXPECT_EQ(found, 7) << "bottom-row faces shown as drawn for the density";
    EXPECT_TRUE(backFound) << "the top of the hand shows the back drawn for the density";

    // The icon: every picture offered is the one drawn for its size; on a
    // standard screen the sizes a title bar and a window switcher show, on a
    // denser one those of them a denser desktop asks for.
    std::map<int, QImage> icons;
    for (const QImage& picture : e2e::OfferedIcons(desk, id)) icons[picture.width()] = picture;
    std::vector<int> drawnOffered;
    for (const auto& [size, picture] : icons) {
        const bool drawn = std::find(cardart::kIconSizes.begin(), cardart::kIconSizes.end(),
                                     size) != cardart::kIconSizes.end();
        if (!drawn) continue;
        drawnOffered.push_back(size);
        EXPECT_TRUE(e2e::SameIcon(
            picture, QImage(ProgramIconPath(size)).convertToFormat(QImage::Format_ARGB32)))
            << "icon at " << size;
    }
    const std::vector<int> expected =
        scale == 1 ? std::vector<int>(kWindowIconSizes.begin(), kWindowIconSizes.end())
                   : std::vector<int>{32, 64};
    EXPECT_EQ(drawnOffered, expected);
    if (scale == 1) {
        EXPECT_EQ(icons.size(), kWindowIconSizes.size());
    }
}

}  // namespace
}  // namespace tessary
