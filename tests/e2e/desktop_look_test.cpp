// The real programs on desktops set up as players set them up: a dark
// palette and larger fonts through qt6ct, other locales, Qt's Japanese
// catalogue missing. Under Xvfb with openbox, driven with keys, read back
// from the screen.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QLibraryInfo>
#include <optional>
#include <ostream>
#include <vector>

#include "scores/frm_score_layout.h"
#include "tests/support/desktop_look.h"
#include "tests/support/x_session.h"
#include "ui/dialog_scale.h"

namespace tessary::e2e {
namespace {

using testing::kLeastTextContrast;
using testing::MeasureInk;

const QString kMainWindow = QStringLiteral("^Tessary$");
const QString kScoreDialog = QStringLiteral("^成績表$");
const QString kAboutBox = QStringLiteral("^バージョン情報$");
const QString kOptions = QStringLiteral("^オプション$");

// The layouts' sizes in twips.
const QSize kScoreTwips(5370, 4455);
const QSize kAboutTwips(4080, 1695);
const QSize kOptionsTwips(4170, 2205);

// What a player sets in qt6ct: a colour scheme of its own (or none, the
// style's light one) and the general font.
struct Look {
    QString Scheme;  // a file of /usr/share/qt6ct/colors, without ".conf"
    int Points = 9;
};

const QString kQt6ctColours = QStringLiteral("/usr/share/qt6ct/colors/");

// Starts the game; its main window's id, or empty.
QString StartGame(const Desktop& desktop, ProgramRun& run) {
    if (!run.Start()) return {};
    const QString id = desktop.WaitForWindow(kMainWindow);
    if (id.isEmpty() || !WaitFor([&] { return desktop.WmState(id) == 1; })) return {};
    return id;
}

// Opens a dialog with the keys and returns the picture of its inside.
std::optional<QImage> DialogPicture(const Desktop& desktop, const QString& main,
                                    const QStringList& keys, const QString& caption,
                                    const QString& shotFile) {
    desktop.Keys(main, keys);
    const QString dialog = desktop.WaitForWindow(caption);
    if (dialog.isEmpty()) return std::nullopt;
    // Painted once it is mapped; give the frame a moment to settle.
    WaitFor([&] { return desktop.WmState(dialog) == 1; });
    QThread::msleep(400);
    const QImage screen = desktop.Screenshot(shotFile);
    return screen.copy(desktop.Geometry(dialog));
}

class DesktopLook : public ::testing::Test {
  protected:
    void SetUp() override {
        const QString missing =
            MissingTool({"Xvfb", "openbox", "xdotool", "xwininfo", "xprop", "import"});
        if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString() << " is not installed";
        if (!QFile::exists(QStringLiteral(TESSARY_BIN_DIR) + "/tessary")) {
            GTEST_SKIP() << "the program is not built";
        }
        ASSERT_TRUE(StartManagedDisplay(x_, wm_, QStringLiteral("1280x1024x24")))
            << "no X server with openbox";
        ASSERT_TRUE(box_.Create());
    }

    bool HaveQt6ct() const {
        return QFile::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                             "/platformthemes/libqt6ct.so") &&
               QFile::exists(kQt6ctColours + "darker.conf");
    }

    // The desktop with the look set in qt6ct's own file.
    Desktop WithLook(const Look& look) const {
        QDir().mkpath(box_.ConfigHome() + "/qt6ct");
        QByteArray conf = "[Appearance]\nstyle=Fusion\n";
        if (!look.Scheme.isEmpty()) {
            conf += "custom_palette=true\ncolor_scheme_path=" +
                    (kQt6ctColours + look.Scheme + ".conf").toUtf8() + "\n";
        }
        conf += "[Fonts]\ngeneral=\"Sans Serif," + QByteArray::number(look.Points) +
                ",-1,5,50,0,0,0,0,0\"\n";
        EXPECT_TRUE(WriteAll(box_.ConfigHome() + "/qt6ct/qt6ct.conf", conf));
        QProcessEnvironment env = box_.Environment(x_.Display());
        env.insert("QT_QPA_PLATFORMTHEME", "qt6ct");
        return Desktop(env, true);
    }

    OwnXServer x_;
    OwnWindowManager wm_;
    Sandbox box_;
};

// The score table, the about box and the options as the player opens them.
struct Pictures {
    QImage Score;
    QImage About;
    QImage Options;
};

Pictures OpenEveryDialog(const Desktop& desktop, const QString& main, const QString& folder) {
    Pictures pictures;
    if (auto shot = DialogPicture(desktop, main, {"alt+g", "Down", "Return"}, kScoreDialog,
                                  folder + "/score.png")) {
        pictures.Score = *shot;
        desktop.Keys(desktop.WaitForWindow(kScoreDialog), {"Return"});
        desktop.WaitGone(kScoreDialog);
    }
    if (auto shot =
            DialogPicture(desktop, main, {"alt+h", "a"}, kAboutBox, folder + "/about.png")) {
        pictures.About = *shot;
        desktop.Keys(desktop.WaitForWindow(kAboutBox), {"Return"});
        desktop.WaitGone(kAboutBox);
    }
    if (auto shot =
            DialogPicture(desktop, main, {"alt+g", "o"}, kOptions, folder + "/options.png")) {
        pictures.Options = *shot;
        desktop.Keys(desktop.WaitForWindow(kOptions), {"Escape"});
        desktop.WaitGone(kOptions);
    }
    return pictures;
}

// Under a dark palette the score table's grid and the about box's text are
// the very pixels they are under the light one, and every text of the grid
// reads against its cell.
TEST_F(DesktopLook, FixedSurfacesKeepTheirColoursUnderADarkPalette) {
    if (!HaveQt6ct()) GTEST_SKIP() << "qt6ct is not installed";
    std::vector<Pictures> seen;
    for (const QString& scheme : {QString(), QStringLiteral("darker")}) {
        const Desktop desktop = WithLook({scheme, 9});
        ProgramRun run(box_, desktop.Env());
        const QString main = StartGame(desktop, run);
        ASSERT_FALSE(main.isEmpty()) << run.Output().toStdString();
        seen.push_back(OpenEveryDialog(desktop, main, box_.Home()));
        desktop.Keys(main, {"alt+g", "x"});
        ASSERT_TRUE(run.WaitEnded());
    }
    const Pictures& light = seen[0];
    const Pictures& dark = seen[1];
    ASSERT_FALSE(light.Score.isNull());
    ASSERT_FALSE(dark.Score.isNull());
    ASSERT_FALSE(dark.About.isNull());
    // At 9 points the dialogs keep the layout as drawn.
    const DialogUnits units;
    ASSERT_EQ(dark.Score.size(), units.Size(kScoreTwips.width(), kScoreTwips.height()));
    ASSERT_EQ(dark.About.size(), units.Size(kAboutTwips.width(), kAboutTwips.height()));

    const QRect grid = score_layout::FrameRect(units);
    EXPECT_EQ(light.Score.copy(grid), dark.Score.copy(grid)) << "the score table's grid";
    // The about box's text, above its button.
    const QRect aboutText(0, 0, dark.About.width(), units.Pixels(1200) - 2);
    EXPECT_EQ(light.About.copy(aboutText), dark.About.copy(aboutText)) << "the about box's text";

    // Every cell's text but the red status column, and the buttons below,
    // which take the desktop's colours.
    for (int row = 0; row < kScoreRows; ++row) {
        for (int column = 0; column < score_layout::kColStatus; ++column) {
            const QRect cell = score_layout::CellRect(units, row, column).adjusted(2, 2, -2, -2);
            EXPECT_GE(MeasureInk(dark.Score, cell).Contrast, kLeastTextContrast)
                << "row " << row << ", column " << column;
        }
    }
    for (const QRect& button :
         {units.Rect(score_layout::kOkLeft, score_layout::kButtonTop, score_layout::kButtonWidth,
                     score_layout::kButtonHeight),
          units.Rect(score_layout::kClearLeft, score_layout::kButtonTop, score_layout::kButtonWidth,
                     score_layout::kButtonHeight)}) {
        EXPECT_GE(MeasureInk(dark.Score, button.adjusted(6, 6, -6, -6)).Contrast,
                  kLeastTextContrast);
    }
    // The about box's four lines of text on its grey.
    EXPECT_GE(MeasureInk(dark.About, QRect(units.Pixels(975), units.Pixels(225), units.Pixels(2900),
                                           units.Pixels(900)))
                  .Contrast,
              kLeastTextContrast);
}

// With a larger desktop font every dialog is drawn larger in proportion,
// as the font's height grows over the design size.
TEST_F(DesktopLook, LargerFontsEnlargeEveryDialog) {
    if (!HaveQt6ct()) GTEST_SKIP() << "qt6ct is not installed";
    const Desktop desktop = WithLook({QStringLiteral("darker"), 14});
    ProgramRun run(box_, desktop.Env());
    const QString main = StartGame(desktop, run);
    ASSERT_FALSE(main.isEmpty()) << run.Output().toStdString();
    const Pictures large = OpenEveryDialog(desktop, main, box_.Home());
    desktop.Keys(main, {"alt+g", "x"});
    ASSERT_TRUE(run.WaitEnded());

    // 14 points are about 1.56 times the design size of 9.
    const struct {
        const char* what;
        const QImage& picture;
        QSize twips;
    } dialogs[] = {{"score table", large.Score, kScoreTwips},
                   {"about box", large.About, kAboutTwips},
                   {"options", large.Options, kOptionsTwips}};
    for (const auto& dialog : dialogs) {
        ASSERT_FALSE(dialog.picture.isNull()) << dialog.what << " did not open";
        const QSize design = DialogUnits().Size(dialog.twips.width(), dialog.twips.height());
        const double scale = static_cast<double>(dialog.picture.width()) / design.width();
        EXPECT_NEAR(scale, 14.0 / 9.0, 0.12) << dialog.what;
        EXPECT_NEAR(static_cast<double>(dialog.picture.height()) / design.height(), scale, 0.02)
            << dialog.what << ": drawn larger in both directions alike";
    }
}

// The clear question's two buttons, as read off the screen: the widths of
// the runs of dark ink along the row of buttons.
std::vector<int> ButtonLabelWidths(const QImage& box) {
    const int top = box.height() * 55 / 100;
    std::vector<bool> inked(static_cast<std::size_t>(box.width()), false);
    for (int x = 0; x < box.width(); ++x) {
        for (int y = top; y < box.height(); ++y) {
            const QColor c = box.pixelColor(x, y);
            if (std::max({c.red(), c.green(), c.blue()}) < 100)
                inked[static_cast<std::size_t>(x)] = true;
        }
    }
    // Letters of one label lie a few pixels apart; labels much further.
    constexpr int kGapInALabel = 8;
    std::vector<int> widths;
    int start = -1;
    int last = -1;
    for (int x = 0; x < box.width(); ++x) {
        if (!inked[static_cast<std::size_t>(x)]) continue;
        if (start < 0 || x - last > kGapInALabel) {
            if (start >= 0) widths.push_back(last - start + 1);
            start = x;
        }
        last = x;
    }
    if (start >= 0) widths.push_back(last - start + 1);
    return widths;
}

// A window of the process that is none of those known, once there is one.
QString NewWindowOf(const Desktop& desktop, qint64 pid, const QStringList& known) {
    QString found;
    WaitFor([&] {
        for (const QString& id : desktop.VisibleOf(pid)) {
            if (!known.contains(id)) found = id;
        }
        return !found.isEmpty();
    });
    return found;
}

// Opens the score table, asks to empty it and returns the question's
// picture. The windows are told apart by their process, not their names:
// under some locales the toolkit cannot give the window system a Japanese
// name in the older, locale-bound form the X tools read.
std::optional<QImage> ClearQuestion(const Desktop& desktop, qint64 pid, const QString& main,
                                    const QString& shotFile) {
    desktop.Keys(main, {"alt+g", "Down", "Return"});
    const QString score = NewWindowOf(desktop, pid, {main});
    if (score.isEmpty()) return std::nullopt;
    // OK has the focus; the next is クリア.
    desktop.Keys(score, {"Tab", "space"});
    const QString question = NewWindowOf(desktop, pid, {main, score});
    if (question.isEmpty()) return std::nullopt;
    QThread::msleep(400);
    const QImage picture = desktop.Screenshot(shotFile).copy(desktop.Geometry(question));
    // No: the table stays as it was.
    desktop.Keys(question, {"Escape"});
    // クリア keeps the focus: the frame's close button ends the dialog.
    WaitFor([&] { return desktop.VisibleOf(pid).size() == 2; });
    desktop.SendCloseRequest(score);
    WaitFor([&] { return desktop.VisibleOf(pid).size() == 1; });
    return picture;
}

// Two labels as wide as はい(Y) and いいえ(N), not as Yes and No.
constexpr int kLeastJapaneseLabel = 32;

// Starts the game in `env`, measures the clear question's two button labels
// and ends the game through its menu. Empty when a window never came.
std::vector<int> ClearQuestionLabels(const Desktop& desktop, const QProcessEnvironment& env,
                                     const Sandbox& box) {
    ProgramRun run(box, env);
    const QString main = StartGame(desktop, run);
    EXPECT_FALSE(main.isEmpty()) << run.Output().toStdString();
    if (main.isEmpty()) return {};
    const std::optional<QImage> question =
        ClearQuestion(desktop, run.Pid(), main, box.Home() + "/q.png");
    EXPECT_TRUE(question.has_value()) << "no clear question";
    std::vector<int> labels;
    if (question) labels = ButtonLabelWidths(*question);
    desktop.Keys(main, {"alt+g", "x"});
    EXPECT_TRUE(run.WaitEnded());
    EXPECT_EQ(run.ExitCode(), 0);
    return labels;
}

struct LocaleCase {
    const char* Name;
    QStringList Environment;  // NAME=value
};

void PrintTo(const LocaleCase& c, std::ostream* out) {
    *out << c.Name;
}

class QtTextsUnderALocale : public DesktopLook, public ::testing::WithParamInterface<LocaleCase> {};

TEST_P(QtTextsUnderALocale, TheClearQuestionAnswersInJapanese) {
    QProcessEnvironment env = box_.Environment(x_.Display());
    for (const char* name : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"}) env.remove(name);
    for (const QString& setting : GetParam().Environment) {
        env.insert(setting.section('=', 0, 0), setting.section('=', 1));
    }
    // The X tools keep the test's own locale: they match window names as
    // UTF-8 text.
    const Desktop desktop(box_.Environment(x_.Display()), true);
    const std::vector<int> labels = ClearQuestionLabels(desktop, env, box_);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_GE(labels[0], kLeastJapaneseLabel) << "はい(Y)";
    EXPECT_GT(labels[1], labels[0]) << "いいえ(N) is one character longer";
}

const LocaleCase kLocales[] = {
    {"C", {"LANG=C"}},
    {"English", {"LANG=en_US.UTF-8"}},
    {"Japanese", {"LANG=ja_JP.UTF-8"}},
    {"EnglishFirstInLanguage", {"LANG=en_US.UTF-8", "LANGUAGE=en:ja"}},
    {"NothingSet", {}},
};

INSTANTIATE_TEST_SUITE_P(Locales, QtTextsUnderALocale, ::testing::ValuesIn(kLocales),
                         [](const ::testing::TestParamInfo<LocaleCase>& info) {
                             return std::string(info.param.Name);
                         });

// Without Qt's Japanese catalogue (Qt's translations folder empty, as a
// qt.conf beside the program can make it) the game still starts, and Qt's
// buttons read in English.
TEST_F(DesktopLook, WithoutTheCatalogueTheGameStartsWithQtsEnglish) {
    const QString empty = box_.Home() + "/no translations";
    ASSERT_TRUE(QDir().mkpath(empty));
    const QByteArray conf =
        "[Paths]\nPrefix=" + QLibraryInfo::path(QLibraryInfo::PrefixPath).toUtf8() +
        "\nPlugins=" + QLibraryInfo::path(QLibraryInfo::PluginsPath).toUtf8() +
        "\nTranslations=" + empty.toUtf8() + "\n";
    ASSERT_TRUE(WriteAll(box_.Bin("qt.conf"), conf));
    const Desktop desktop(box_.Environment(x_.Display()), true);
    const std::vector<int> labels = ClearQuestionLabels(desktop, desktop.Env(), box_);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_LT(labels[0], kLeastJapaneseLabel) << "Yes";
    EXPECT_LT(labels[1], labels[0]) << "No is shorter than Yes";
}

// The help page is white with black text under a dark palette too: the
// page is the same picture under both palettes.
TEST_F(DesktopLook, TheHelpPageKeepsItsOwnColoursUnderADarkPalette) {
    if (!HaveQt6ct()) GTEST_SKIP() << "qt6ct is not installed";
    std::vector<QImage> pages;
    for (const QString& scheme : {QString(), QStringLiteral("darker")}) {
        const Desktop desktop = WithLook({scheme, 9});
        ProgramRun viewer(box_, desktop.Env(), box_.Bin("tvkhelp"));
        viewer.Process().setArguments({box_.Bin("tvk.hlp"), "3"});
        ASSERT_TRUE(viewer.Start());
        const QString id = desktop.WaitForWindow(QStringLiteral("Tessary ヘルプ"));
        ASSERT_FALSE(id.isEmpty()) << viewer.Output().toStdString();
        QThread::msleep(600);
        const QImage window =
            desktop.Screenshot(box_.Home() + "/help.png").copy(desktop.Geometry(id));
        // The page below the toolbar, inside its frame and left of its
        // scroll bar.
        pages.push_back(window.copy(
            QRect(8, window.height() / 8, window.width() - 40, window.height() * 3 / 4)));
        ASSERT_TRUE(desktop.SendCloseRequest(id));
        ASSERT_TRUE(viewer.WaitEnded());
    }
    ASSERT_EQ(pages[0].size(), pages[1].size());
    EXPECT_EQ(pages[0], pages[1]);
    EXPECT_EQ(testing::MeasureInk(pages[1], pages[1].rect()).Background, QColor(255, 255, 255));
}

}  // namespace
}  // namespace tessary::e2e
