// The real program under a window manager (openbox) on an X server of the
// test's own, driven with keys sent as X events: what the player meets only
// where a window manager frames, focuses and minimises windows.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <optional>
#include <ostream>
#include <vector>

#include "screen_table.h"
#include "x_session.h"

namespace tessary::e2e {
namespace {

const QString kMainWindow = QStringLiteral("^Tessary$");

constexpr int kNormalState = 1;
constexpr int kIconicState = 3;

class ProgramUnderWindowManager : public ::testing::Test {
  protected:
    void SetUp() override {
        const QString missing = MissingTool(
            {"Xvfb", OwnWindowManager::Program(), "xdotool", "xwininfo", "xprop", "import"});
        if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString() << " is not installed";
        if (!QFile::exists(QStringLiteral(TESSARY_BIN_DIR) + "/tessary")) {
            GTEST_SKIP() << "the program is not built";
        }
        ASSERT_TRUE(StartManagedDisplay(x_, wm_))
            << "no window manager took the screen: " << wm_.Output().toStdString();
        ASSERT_TRUE(box_.Create());
        desktop_.emplace(box_.Environment(x_.Display()), true);
    }

    const Desktop& D() const { return *desktop_; }

    // Starts the program and waits until the window manager shows its main
    // window.
    QString StartGame(ProgramRun& run) {
        if (!run.Start()) return {};
        const QString id = D().WaitForWindow(kMainWindow);
        if (id.isEmpty() || !WaitFor([&] { return D().WmState(id) == kNormalState; })) return {};
        return id;
    }

    bool WaitForState(const QString& id, int state) {
        return WaitFor([&] { return D().WmState(id) == state; });
    }

    // Brings a minimised window back as the window manager's window list
    // does.
    bool Restore(const QString& id) {
        D().XDoTool({"windowactivate", id});
        return WaitForState(id, kNormalState);
    }

    OwnXServer x_;
    OwnWindowManager wm_;
    Sandbox box_;
    std::optional<Desktop> desktop_;
};

struct MenuUse {
    const char* Name;
    QStringList Keys;
};

void PrintTo(const MenuUse& use, std::ostream* out) {
    *out << use.Name;
}

class EscapeAfterMenuUse : public ProgramUnderWindowManager,
                           public ::testing::WithParamInterface<MenuUse> {};

TEST_P(EscapeAfterMenuUse, EscapeStillMinimisesTheWindow) {
    const MenuUse use = GetParam();
    ProgramRun run(box_, D().Env());
    const QString main = StartGame(run);
    ASSERT_FALSE(main.isEmpty()) << "no main window";

    D().Keys(main, use.Keys);
    ASSERT_EQ(D().WmState(main), kNormalState) << "the keys alone minimised the window";
    D().Keys(main, {"Escape"});
    EXPECT_TRUE(WaitForState(main, kIconicState)) << "Escape did not minimise the window";

    // And again in the same run, once the window is back.
    ASSERT_TRUE(Restore(main));
    D().Keys(main, {"Escape"});
    EXPECT_TRUE(WaitForState(main, kIconicState)) << "the second Escape did not minimise";
    ASSERT_TRUE(Restore(main));
    // The program still runs and answers its menu.
    D().Keys(main, {"alt+g", "x"});
    EXPECT_TRUE(run.WaitEnded());
    EXPECT_EQ(run.ExitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(MenuBar, EscapeAfterMenuUse,
                         ::testing::Values(MenuUse{"Nothing", {}},
                                           // The game menu opened and closed again from the
                                           // keyboard: the menu bar keeps its item lit.
                                           MenuUse{"GameMenuThenEscape", {"alt+g", "Escape"}},
                                           // A command chosen by its access key.
                                           MenuUse{"NewGameByAccessKey", {"alt+g", "n"}},
                                           // A lone Alt lights the menu bar.
                                           MenuUse{"LoneAlt", {"alt"}},
                                           MenuUse{"HelpMenuThenEscape", {"alt+h", "Escape"}}),
                         [](const ::testing::TestParamInfo<MenuUse>& info) {
                             return std::string(info.param.Name);
                         });

TEST_F(ProgramUnderWindowManager, EscapeClosesAnOpenMenuFirst) {
    ProgramRun run(box_, D().Env());
    const QString main = StartGame(run);
    ASSERT_FALSE(main.isEmpty());
    // The game menu is open: its own Escape closes it and the window stays.
    D().Keys(main, {"alt+g", "Escape"});
    QThread::msleep(500);
    EXPECT_EQ(D().WmState(main), kNormalState) << "Escape minimised with a menu open";
    D().Keys(main, {"Escape"});
    EXPECT_TRUE(WaitForState(main, kIconicState));
}

TEST_F(ProgramUnderWindowManager, CtrlShortcutsWorkAfterKeyboardUseOfTheMenuBar) {
    ProgramRun run(box_, D().Env());
    const QString main = StartGame(run);
    ASSERT_FALSE(main.isEmpty());
    const QRect window = D().Geometry(main);
    const QString shotFile = box_.Home() + "/shot.png";
    QImage shot;
    std::optional<ScreenTable> table;
    ASSERT_TRUE(WaitFor([&] {
        shot = D().Screenshot(shotFile);
        table = FindTable(shot, window);
        return table && FaceAt(shot, table->Field(27)) != 0;
    })) << "the first deal never showed";
    auto bottomRow = [&](const QImage& image) {
        std::vector<int> faces;
        for (int slot = 21; slot <= 27; ++slot) faces.push_back(FaceAt(image, table->Field(slot)));
        return faces;
    };
    auto currentCard = [&] { return FaceAt(D().Screenshot(shotFile), table->CurrentCard()); };
    const std::vector<int> firstDeal = bottomRow(shot);

    // Ctrl+N after a lone Alt: a new deal.
    D().Keys(main, {"alt", "ctrl+n"});
    EXPECT_TRUE(WaitFor([&] {
        const std::vector<int> now = bottomRow(D().Screenshot(shotFile));
        return now != firstDeal && std::count(now.begin(), now.end(), 0) == 0;
    })) << "Ctrl+N after a lone Alt did not deal a new game";

    // Ctrl+Z with the menu bar lit after the help menu was opened and
    // closed: the turn is undone.
    D().Click(table->HandTop().center());
    ASSERT_TRUE(WaitFor([&] { return currentCard() != 0; })) << "the hand card was not turned";
    D().Keys(main, {"alt+h", "Escape", "ctrl+z"});
    EXPECT_TRUE(WaitFor([&] { return currentCard() == 0; }))
        << "Ctrl+Z after menu use did not undo the turn";

    // Ctrl+R after a command chosen by its access key (the menu bar keeps
    // the keyboard focus): the deal starts over.
    D().Keys(main, {"alt+g", "n"});
    D().Click(table->HandTop().center() + QPoint(10, 0));
    ASSERT_TRUE(WaitFor([&] { return currentCard() != 0; })) << "the hand card was not turned";
    D().Keys(main, {"ctrl+r"});
    EXPECT_TRUE(WaitFor([&] { return currentCard() == 0; }))
        << "Ctrl+R after menu use did not start the deal over";
    EXPECT_EQ(D().WmState(main), kNormalState);

    D().Keys(main, {"alt+g", "x"});
    EXPECT_TRUE(run.WaitEnded());
}

// The title bars of the three dialogs: tool windows, the score dialog with a
// close button, the options and about dialogs with no button at all.
struct DialogCase {
    const char* Name;
    QStringList OpeningKeys;
    QString Caption;
    bool CloseButton;
    QString ClosingKey;
};

void PrintTo(const DialogCase& dialog, std::ostream* out) {
    *out << dialog.Name;
}

class DialogTitleBar : public ProgramUnderWindowManager,
                       public ::testing::WithParamInterface<DialogCase> {};

// _MOTIF_WM_HINTS: flags, functions, decorations.
constexpr quint32 kHintFunctions = 1u << 0;
constexpr quint32 kHintDecorations = 1u << 1;
constexpr quint32 kFunctionMove = 1u << 2;
constexpr quint32 kFunctionClose = 1u << 5;
constexpr quint32 kDecorationBorder = 1u << 1;
constexpr quint32 kDecorationTitle = 1u << 3;

TEST_P(DialogTitleBar, AsksForNoMinimiseOrMaximiseAndComesBackWhenMinimised) {
    const DialogCase c = GetParam();
    ProgramRun run(box_, D().Env());
    const QString main = StartGame(run);
    ASSERT_FALSE(main.isEmpty());
    D().Keys(main, c.OpeningKeys);
    const QString dialog = D().WaitForWindow("^" + c.Caption + "$");
    ASSERT_FALSE(dialog.isEmpty()) << "the dialog did not appear";
    ASSERT_TRUE(WaitForState(dialog, kNormalState));

    // Both the functions and the decorations are given, so the window
    // manager draws no button of its own choosing: a title and a border,
    // moving, and closing only where the dialog has a close button. No
    // minimising, maximising or resizing.
    const std::vector<quint32> hints = D().Numbers(dialog, "_MOTIF_WM_HINTS");
    ASSERT_EQ(hints.size(), 5u) << D().Property(dialog, "_MOTIF_WM_HINTS").toStdString();
    EXPECT_EQ(hints[0], kHintFunctions | kHintDecorations);
    EXPECT_EQ(hints[1], kFunctionMove | (c.CloseButton ? kFunctionClose : 0u));
    EXPECT_EQ(hints[2], kDecorationBorder | kDecorationTitle);
    const QString type = D().Property(dialog, "_NET_WM_WINDOW_TYPE");
    EXPECT_TRUE(type.contains("_NET_WM_WINDOW_TYPE_UTILITY")) << type.toStdString();
    const QString allowed = D().Property(dialog, "_NET_WM_ALLOWED_ACTIONS");
    EXPECT_FALSE(allowed.contains("MAXIMIZE")) << allowed.toStdString();
    EXPECT_FALSE(allowed.contains("_NET_WM_ACTION_RESIZE")) << allowed.toStdString();

    // openbox offers minimising whatever a window asks. Minimised all the
    // same, the modal dialog (and with it the game) comes straight back.
    QProcess spy;
    spy.setProcessEnvironment(D().Env());
    spy.start("xprop", {"-spy", "-id", dialog, "WM_STATE"});
    ASSERT_TRUE(spy.waitForStarted(kToolTimeoutMs));
    QString seen;
    ASSERT_TRUE(WaitFor([&] {
        spy.waitForReadyRead(50);
        seen += QString::fromUtf8(spy.readAllStandardOutput());
        return seen.contains("Normal");
    })) << "xprop -spy printed nothing";
    D().XDoTool({"windowminimize", dialog});
    const bool back = WaitFor([&] {
        spy.waitForReadyRead(50);
        seen += QString::fromUtf8(spy.readAllStandardOutput());
        const qsizetype iconic = seen.indexOf("Iconic");
        return iconic >= 0 && seen.indexOf("Normal", iconic) >= 0;
    });
    spy.kill();
    spy.waitForFinished();
    ASSERT_TRUE(seen.contains("Iconic")) << "the window manager did not minimise the dialog";
    EXPECT_TRUE(back) << "the minimised dialog stayed out of sight";
    EXPECT_TRUE(WaitForState(main, kNormalState)) << "the game stayed out of sight";

    // The dialog still answers its keys.
    D().Keys(dialog, {c.ClosingKey});
    EXPECT_TRUE(D().WaitGone("^" + c.Caption + "$")) << "the dialog did not close";
    EXPECT_EQ(D().WmState(main), kNormalState);
    D().Keys(main, {"alt+g", "x"});
    EXPECT_TRUE(run.WaitEnded());
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogTitleBar,
    ::testing::Values(DialogCase{"Score", {"alt+g", "Down", "Return"}, "成績表", true, "Return"},
                      DialogCase{"Options", {"alt+g", "o"}, "オプション", false, "Escape"},
                      DialogCase{"About", {"alt+h", "a"}, "バージョン情報", false, "Return"}),
    [](const ::testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace tessary::e2e
