#include <gtest/gtest.h>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "app/frm_about.h"
#include "assets/card_art.h"

namespace tessary {
namespace {

TEST(VersionInfoText, FourLinesWithCrLf) {
    const QString text = VersionInfoText();
    EXPECT_EQ(text, QStringLiteral("Tessary Ver.1.0.9\r\n\r\n© 2026 Quorvane Software\r\nQuorvane "
                                   "Software"));
    // Built from the project's version numbers, not typed in.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Tessary Ver.%1.%2.%3\r\n")
                                    .arg(TESSARY_VERSION_MAJOR)
                                    .arg(TESSARY_VERSION_MINOR)
                                    .arg(TESSARY_VERSION_PATCH)));
    EXPECT_EQ(text.split(QStringLiteral("\r\n")).size(), 4);
}

TEST(FrmAbout, LayoutInPixelsOfTheTwipsDrawing) {
    FrmAbout about(nullptr);
    EXPECT_EQ(about.windowTitle(), QStringLiteral("バージョン情報"));
    EXPECT_EQ(about.size(), QSize(272, 113));  // 4080 x 1695 twips
    EXPECT_EQ(about.minimumSize(), about.maximumSize());
    EXPECT_EQ(about.palette().color(QPalette::Window), QColor(192, 192, 192));

    EXPECT_EQ(about.imgIcon()->geometry(), QRect(15, 15, 32, 32));
    EXPECT_EQ(about.lblVersionInfo()->pos(), QPoint(65, 15));
    EXPECT_EQ(about.cmdOK()->geometry(), QRect(110, 80, 52, 25));
    EXPECT_EQ(about.cmdOK()->text(), QStringLiteral("OK"));

    // Four lines shown: the version, an empty line, the notice, the maker.
    const QStringList lines = about.lblVersionInfo()->text().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("Tessary Ver.1.0.9"));
    EXPECT_TRUE(lines[1].isEmpty());
    EXPECT_EQ(lines[3], QStringLiteral("Quorvane Software"));
    EXPECT_FALSE(about.lblVersionInfo()->text().contains(QLatin1Char('\r')));
    EXPECT_EQ(about.lblVersionInfo()->size(), about.lblVersionInfo()->sizeHint());
    // The longest line fits in the box with the default font.
    EXPECT_LE(about.lblVersionInfo()->geometry().right(), about.width() - 4);
}

TEST(FrmAbout, SmallTitleBarWithoutButtons) {
    FrmAbout about(nullptr);
    const Qt::WindowFlags flags = about.windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
}

// The icon is the program's icon drawn for the screen's density, shown in
// 32 x 32 logical pixels: at 1 the 32-pixel drawing, at 2 (run again with
// QT_SCALE_FACTOR=2) the 64-pixel one, not the small one enlarged.
TEST(FrmAbout, ShowsTheProgramsIconDrawnForTheScreensDensity) {
    FrmAbout about(nullptr);
    const qreal ratio = about.devicePixelRatioF();
    const QByteArray scale = qgetenv("QT_SCALE_FACTOR");
    if (!scale.isEmpty()) {
        EXPECT_DOUBLE_EQ(ratio, scale.toDouble());
    }
    const int device = qRound(32 * ratio);
    const QPixmap shown = about.imgIcon()->pixmap();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.deviceIndependentSize(), QSizeF(32, 32));
    EXPECT_EQ(shown.size(), QSize(device, device));
    const QImage drawn = QImage(ProgramIconPath(device));
    ASSERT_FALSE(drawn.isNull()) << "no icon drawn at " << device;
    EXPECT_EQ(shown.toImage().convertToFormat(QImage::Format_ARGB32),
              drawn.convertToFormat(QImage::Format_ARGB32));
}

struct Placement {
    const char* name;
    QRect mainWindow;
    QPoint aboutTopLeft;
};

class OpenAboutTest : public ::testing::TestWithParam<Placement> {};

TEST_P(OpenAboutTest, CentredOnTheMainWindowWithBeepAndFocusOnOk) {
    QWidget mainWindow;
    mainWindow.setGeometry(GetParam().mainWindow);
    mainWindow.show();

    int beeps = 0;
    bool shown = false;
    OpenAbout(
        &mainWindow, [&beeps] { ++beeps; },
        [&](FrmAbout& about) {
            shown = true;
            EXPECT_EQ(beeps, 1) << "the beep sounds as the box opens";
            EXPECT_TRUE(about.isModal());
            // Outer frames: the main window's and the box's.
            const QRect owner = mainWindow.frameGeometry();
            const QRect box = about.frameGeometry();
            EXPECT_EQ(box.left(), owner.left() + (owner.width() - box.width()) / 2);
            EXPECT_EQ(box.top(), owner.top() + (owner.height() - box.height()) / 2);
            EXPECT_GE(box.left(), GetParam().aboutTopLeft.x() - 4);
            EXPECT_LE(box.left(), GetParam().aboutTopLeft.x() + 4);
            EXPECT_EQ(about.focusWidget(), about.cmdOK());
            EXPECT_TRUE(about.cmdOK()->isDefault());
            about.cmdOK()->click();
        });
    EXPECT_TRUE(shown);
    EXPECT_EQ(beeps, 1);
}

// Without frames: left = main left + (main width - 272) / 2; the frames the
// platform adds move the box by a pixel or two.
INSTANTIATE_TEST_SUITE_P(
    Windows, OpenAboutTest,
    ::testing::Values(Placement{"AtOrigin", QRect(0, 0, 667, 552), QPoint(197, 219)},
                      Placement{"Moved", QRect(300, 200, 640, 480), QPoint(484, 383)},
                      Placement{"Small", QRect(1000, 40, 400, 300), QPoint(1064, 133)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessary
