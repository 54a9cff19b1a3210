// The real program under a window manager (openbox) on an X server of the
// test's own, driven with keys sent as X events: what the player meets only
// where a window manager frames, focuses and minimises windows.
#include <gtest/gtest.h>

#include <csignal>

#include <QDateTime>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <optional>
#include <ostream>
#include <sstream>
#include <vector>

#include "replay/replay_session.h"
#include "table/model/headless_table.h"
#include "tests/e2e/greedy_player.h"
#include "tests/e2e/screen_table.h"
#include "tests/support/other_user.h"
#include "tests/support/x_session.h"

namespace tessary::e2e {
namespace {

const QString kMainWindow = QStringLiteral("^Tessary$");

constexpr int kNormalState = 1;
constexpr int kIconicState = 3;

// The outer size the program chooses for its window on the test's screen.
const QSize kOuterSize(667, 552);

// The program gives its window the outer size it chose once the window
// manager has told it the frame; until then the window and its table are
// not the final ones. The window's rectangle once it has that size.
std::optional<QRect> FinalWindow(const Desktop& desktop, const QString& id) {
    const QRect window = desktop.Geometry(id);
    const std::vector<quint32> frame = desktop.Numbers(id, "_NET_FRAME_EXTENTS");
    if (frame.size() != 4 ||
        window.size() + QSize(frame[0] + frame[1], frame[2] + frame[3]) != kOuterSize) {
        return std::nullopt;
    }
    return window;
}

class ProgramUnderWindowManager : public ::testing::Test {
  protected:
    explicit ProgramUnderWindowManager(
        OwnWindowManager::Kind kind = OwnWindowManager::Kind::Openbox)
        : wm_(kind), kind_(kind) {}

    void SetUp() override {
        const QString missing = MissingTool(
            {"Xvfb", OwnWindowManager::Program(kind_), "xdotool", "xwininfo", "xprop", "import"});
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
        // The main window of this run, not of another copy that runs too.
        QString id;
        WaitFor([&] {
            for (const QString& w : D().VisibleOf(run.Pid())) {
                if (D().Property(w, "WM_NAME").contains("\"Tessary\"") &&
                    D().Property(w, "_NET_WM_WINDOW_TYPE").contains("_NET_WM_WINDOW_TYPE_NORMAL")) {
                    id = w;
                }
            }
            return !id.isEmpty();
        });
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
    OwnWindowManager::Kind kind_;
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
    const QString shotFile = box_.Home() + "/shot.png";
    QImage shot;
    std::optional<ScreenTable> table;
    ASSERT_TRUE(WaitFor([&] {
        const std::optional<QRect> window = FinalWindow(D(), main);
        if (!window) return false;
        shot = D().Screenshot(shotFile);
        table = FindTable(shot, *window);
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

const DialogCase kDialogCases[] = {
    {"Score", {"alt+g", "Down", "Return"}, "成績表", true, "Return"},
    {"Options", {"alt+g", "o"}, "オプション", false, "Escape"},
    {"About", {"alt+h", "a"}, "バージョン情報", false, "Return"},
};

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
    const qsizetype before = seen.size();
    D().XDoTool({"windowminimize", dialog});
    // xprop prints the property as it is when it reads it, so a dialog that
    // comes back before a busy xprop has read the first change shows up as
    // two changes, both Normal: either way the state went away and back.
    const auto minimised = [&] {
        const QString after = seen.mid(before);
        return after.contains("Iconic") || after.count("window state:") >= 2;
    };
    const bool back = WaitFor([&] {
        spy.waitForReadyRead(50);
        seen += QString::fromUtf8(spy.readAllStandardOutput());
        return minimised() && seen.lastIndexOf("Normal") > seen.lastIndexOf("Iconic");
    });
    spy.kill();
    spy.waitForFinished();
    ASSERT_TRUE(minimised()) << "the window manager did not minimise the dialog";
    EXPECT_TRUE(back) << "the minimised dialog stayed out of sight";
    EXPECT_TRUE(WaitForState(main, kNormalState)) << "the game stayed out of sight";

    // The dialog still answers its keys.
    D().Keys(dialog, {c.ClosingKey});
    EXPECT_TRUE(D().WaitGone("^" + c.Caption + "$")) << "the dialog did not close";
    EXPECT_EQ(D().WmState(main), kNormalState);
    D().Keys(main, {"alt+g", "x"});
    EXPECT_TRUE(run.WaitEnded());
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogTitleBar, ::testing::ValuesIn(kDialogCases),
                         [](const ::testing::TestParamInfo<DialogCase>& info) {
                             return std::string(info.param.Name);
                         });

// Under a window manager that draws exactly the buttons a window asks for
// (metacity; openbox adds minimise and maximise whatever the hints say), the
// dialogs get no minimise or maximise button and can be neither minimised
// nor maximised; only the score dialog can be closed from its title bar. The
// main window keeps all three.
class DialogTitleBarUnderMetacity : public ProgramUnderWindowManager,
                                    public ::testing::WithParamInterface<DialogCase> {
  protected:
    DialogTitleBarUnderMetacity() : ProgramUnderWindowManager(OwnWindowManager::Kind::Metacity) {}
};

TEST_P(DialogTitleBarUnderMetacity, OffersNoMinimiseOrMaximise) {
    const DialogCase c = GetParam();
    ProgramRun run(box_, D().Env());
    const QString main = StartGame(run);
    ASSERT_FALSE(main.isEmpty());
    const QString mainActions = D().Property(main, "_NET_WM_ALLOWED_ACTIONS");
    EXPECT_TRUE(mainActions.contains("_NET_WM_ACTION_MINIMIZE")) << mainActions.toStdString();
    EXPECT_TRUE(mainActions.contains("_NET_WM_ACTION_MAXIMIZE_VERT")) << mainActions.toStdString();

    D().Keys(main, c.OpeningKeys);
    const QString dialog = D().WaitForWindow("^" + c.Caption + "$");
    ASSERT_FALSE(dialog.isEmpty()) << "the dialog did not appear";
    ASSERT_TRUE(WaitForState(dialog, kNormalState));
    QString allowed;
    ASSERT_TRUE(WaitFor([&] {
        allowed = D().Property(dialog, "_NET_WM_ALLOWED_ACTIONS");
        return allowed.contains("_NET_WM_ACTION_MOVE");
    })) << "the window manager offers no move: "
        << allowed.toStdString();
    EXPECT_FALSE(allowed.contains("_NET_WM_ACTION_MINIMIZE")) << allowed.toStdString();
    EXPECT_FALSE(allowed.contains("MAXIMIZE")) << allowed.toStdString();
    EXPECT_FALSE(allowed.contains("_NET_WM_ACTION_RESIZE")) << allowed.toStdString();
    EXPECT_EQ(allowed.contains("_NET_WM_ACTION_CLOSE"), c.CloseButton) << allowed.toStdString();
    // A title bar is drawn, with the caption.
    const std::vector<quint32> frame = D().Numbers(dialog, "_NET_FRAME_EXTENTS");
    ASSERT_EQ(frame.size(), 4u);
    EXPECT_GT(frame[2], 10u) << "no title bar above the dialog";

    D().Keys(dialog, {c.ClosingKey});
    EXPECT_TRUE(D().WaitGone("^" + c.Caption + "$")) << "the dialog did not close";
    D().Keys(main, {"alt+g", "x"});
    EXPECT_TRUE(run.WaitEnded());
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogTitleBarUnderMetacity, ::testing::ValuesIn(kDialogCases),
                         [](const ::testing::TestParamInfo<DialogCase>& info) {
                             return std::string(info.param.Name);
                         });

// Starting the game again while it runs minimised brings its window back,
// in front and active, and the second start ends: on a desktop without a
// task bar the game would otherwise look dead. So does a start with the
// game's option, as the menu entry's action makes it.
class SecondStart : public ProgramUnderWindowManager,
                    public ::testing::WithParamInterface<QStringList> {};

TEST_P(SecondStart, BringsBackTheMinimisedWindow) {
    ProgramRun run(box_, D().Env());
    const QString main = StartGame(run);
    ASSERT_FALSE(main.isEmpty()) << "no main window";
    D().Keys(main, {"Escape"});
    ASSERT_TRUE(WaitForState(main, kIconicState)) << "Escape did not minimise the window";

    ProgramRun second(box_, D().Env());
    second.Process().setArguments(GetParam());
    ASSERT_TRUE(second.Start());
    ASSERT_TRUE(second.WaitEnded()) << "the second start kept running";
    EXPECT_FALSE(second.Crashed());
    EXPECT_EQ(second.ExitCode(), 0);
    EXPECT_TRUE(second.Output().isEmpty()) << second.Output().toStdString();

    EXPECT_TRUE(WaitForState(main, kNormalState)) << "the window stayed minimised";
    // The window manager's _NET_ACTIVE_WINDOW, as xdotool reads it.
    const auto activeIsMain = [&] {
        return D().XDoTool({"getactivewindow"}).Out.trimmed() == main;
    };
    EXPECT_TRUE(WaitFor(activeIsMain)) << "the window is not the active one";
    EXPECT_EQ(D().Visible(kMainWindow), QStringList{main}) << "not exactly one main window";

    // Minimised again, the next start brings it back again.
    D().Keys(main, {"Escape"});
    ASSERT_TRUE(WaitForState(main, kIconicState));
    ProgramRun third(box_, D().Env());
    third.Process().setArguments(GetParam());
    ASSERT_TRUE(third.Start());
    ASSERT_TRUE(third.WaitEnded());
    EXPECT_TRUE(WaitForState(main, kNormalState));

    D().Keys(main, {"alt+g", "x"});
    EXPECT_TRUE(run.WaitEnded());
    EXPECT_EQ(run.ExitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Arguments, SecondStart,
                         ::testing::Values(QStringList{},
                                           QStringList{QStringLiteral("--clearable")}),
                         [](const ::testing::TestParamInfo<QStringList>& info) {
                             return std::string(info.param.isEmpty() ? "Plain" : "Clearable");
                         });

// The second start comes from another environment: one names a runtime
// folder and the other does not, or neither does and another user made the
// player's folder in the shared temporary folder first. The single-copy
// lock lies in the player's data folder whatever the environment says, so
// the second start still finds the running copy and brings its window back.
enum class Setting { FirstWithRuntimeFolder, SecondWithRuntimeFolder, StrangersTemporaryFolder };

struct StartPair {
    const char* Name;
    Setting How;
};

void PrintTo(const StartPair& pair, std::ostream* out) {
    *out << pair.Name;
}

class SecondStartElsewhere : public ProgramUnderWindowManager,
                             public ::testing::WithParamInterface<StartPair> {};

TEST_P(SecondStartElsewhere, StillBringsBackTheWindow) {
    const Setting how = GetParam().How;
    QProcessEnvironment with = D().Env();
    QProcessEnvironment without = with;
    without.remove("XDG_RUNTIME_DIR");
    // The shared temporary folder, where the lock and the channel fell
    // back when no runtime folder was named.
    const QString shared = box_.Home() + "/tmp";
    ASSERT_TRUE(QDir().mkpath(shared));
    ASSERT_TRUE(test::OpenToEveryone(shared, true));
    without.insert("TMPDIR", shared);

    ProgramRun first(box_, how == Setting::FirstWithRuntimeFolder ? with : without);
    ProgramRun second(box_, how == Setting::SecondWithRuntimeFolder ? with : without);
    if (how == Setting::StrangersTemporaryFolder) {
        if (!test::CanActAsOtherUsers()) GTEST_SKIP() << "needs root and setpriv";
        const QString player = QString::number(test::kPlayerUid);
        ASSERT_EQ(RunTool("chown", {"-R", player + ":" + player, box_.Home()}, D().Env()).ExitCode,
                  0);
        ASSERT_TRUE(test::OpenToEveryone(box_.Home(), false));
        ASSERT_TRUE(test::OpenToEveryone(shared, true));
        // The stranger's folder under the player's name, which the player
        // may not enter.
        const QString squatted = shared + "/tessary-" + player;
        ASSERT_EQ(RunTool("setpriv",
                          test::AsUser(test::kStrangerUid, "/bin/mkdir", {"-m", "700", squatted}),
                          D().Env())
                      .ExitCode,
                  0);
        for (ProgramRun* run : {&first, &second}) {
            run->Process().setProgram("setpriv");
            run->Process().setArguments(test::AsUser(test::kPlayerUid, box_.Program()));
        }
    }

    const QString main = StartGame(first);
    ASSERT_FALSE(main.isEmpty()) << "no main window: " << first.Output().toStdString();
    D().Keys(main, {"Escape"});
    ASSERT_TRUE(WaitForState(main, kIconicState)) << "Escape did not minimise the window";

    ASSERT_TRUE(second.Start());
    ASSERT_TRUE(second.WaitEnded()) << "the second copy runs beside the first";
    EXPECT_FALSE(second.Crashed());
    EXPECT_EQ(second.ExitCode(), 0);
    EXPECT_TRUE(WaitForState(main, kNormalState)) << "the window stayed minimised";
    EXPECT_EQ(D().Visible(kMainWindow), QStringList{main}) << "not exactly one main window";

    D().Keys(main, {"alt+g", "x"});
    EXPECT_TRUE(first.WaitEnded());
    EXPECT_EQ(first.ExitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, SecondStartElsewhere,
    ::testing::Values(StartPair{"FirstWithARuntimeFolder", Setting::FirstWithRuntimeFolder},
                      StartPair{"SecondWithARuntimeFolder", Setting::SecondWithRuntimeFolder},
                      StartPair{"StrangersTemporaryFolder", Setting::StrangersTemporaryFolder}),
    [](const auto& info) { return std::string(info.param.Name); });

// The program shuffles from the clock. Under libfaketime the clock stands
// still, so the deal of a run is known beforehand.
uint32_t ShuffleSeedAt(qint64 secondsSinceEpoch) {
    const std::chrono::high_resolution_clock::duration since =
        std::chrono::seconds(secondsSinceEpoch);
    return ClockSeededDraws::SeedFor(static_cast<uint64_t>(since.count()));
}

// Number of a card face as FaceAt() tells them apart.
int FaceNumber(const CardCode& code) {
    const auto suit = QStringLiteral("SHCD").indexOf(QChar(Suit(code)));
    return static_cast<int>(suit) * 13 + Rank(code);
}

// The faces of the bottom row of the field: of a deck, and as the screen
// shows them.
std::vector<int> BottomRowOf(const std::array<CardCode, kSlotCount>& deck) {
    std::vector<int> faces;
    for (int slot = 21; slot <= 27; ++slot) faces.push_back(FaceNumber(deck[slot]));
    return faces;
}

std::vector<int> BottomRowOnScreen(const QImage& shot, const ScreenTable& table) {
    std::vector<int> faces;
    for (int slot = 21; slot <= 27; ++slot) faces.push_back(FaceAt(shot, table.Field(slot)));
    return faces;
}

// The deck `tessary --clearable` deals from the seed, as the replay tool
// deals it after `seed N` and `clearable`.
std::array<CardCode, kSlotCount> ReplayClearableDeck(uint32_t seed) {
    std::istringstream script("seed " + std::to_string(seed) + "\nclearable\n");
    std::ostringstream err;
    ReplaySession session;
    if (session.Run(script, nullptr, err) != 0 || session.Table() == nullptr) return {};
    return session.Table()->State().Deck;
}

struct Click {
    QPoint At;
    int Button = 1;  // X button: 1 primary, 3 secondary
};

// The clicks with which the simple habit clears the deal on a table of the
// given size, or nothing when it does not clear it with a score above 0.
std::optional<std::vector<Click>> ClicksToClear(uint32_t seed, QSize table) {
    HeadlessTable headless(seed);
    HeadlessWindow& w = headless.Window();
    w.Options = {0, 2, 0};
    w.Width = table.width() * kTwipsPerPixel;
    w.Height = table.height() * kTwipsPerPixel;
    headless.DealNew();
    const Game& game = headless.CurrentGame();
    const TableModel& model = headless.Model();
    TableInput& input = headless.Input();
    std::vector<Click> clicks;
    bool reachable = true;
    auto previous = [&]() -> std::optional<QPoint> {
        if (clicks.empty()) return std::nullopt;
        return clicks.back().At;
    };
    const Presser recorder{[&](int16_t slot, int button) {
                               const std::optional<QPoint> at = PointOn(model, slot, previous());
                               if (!at) reachable = false;
                               if (!at) return;
                               clicks.push_back({*at, button == 1 ? 1 : 3});
                               input.Press(at->x(), at->y(), button);
                           },
                           [&] {
                               // Left or right of the middle, away from the
                               // last press on the hand stack.
                               const PixelRect r = model.HandSpotPixels();
                               const int middle = r.X + r.Width / 2;
                               const bool left = previous() && previous()->x() >= middle;
                               const QPoint at(middle + (left ? -1 : 1) * r.Width / 3,
                                               r.Y + r.Height / 2);
                               clicks.push_back({at, 1});
                               input.Press(at.x(), at.y(), 1);
                           }};
    if (PlayGreedily(game, model, recorder) < 0 || game.State.FieldCount != 0) return std::nullopt;
    if (!reachable || game.State.Score <= 0) return std::nullopt;
    return clicks;
}

// The rectangle of a window with room for a frame around it.
QRect WithFrame(QRect r) {
    return r.adjusted(-8, -40, 8, 8);
}

class ClearUnderWindowManager : public ProgramUnderWindowManager {
  protected:
    void SetUp() override {
        ProgramUnderWindowManager::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        faketime_ = QStringLiteral(TESSARY_FAKETIME_LIBRARY);
        if (faketime_.isEmpty() || !QFile::exists(faketime_)) {
            GTEST_SKIP() << "libfaketime is missing";
        }
        // No animation and no shake: each press is done when the next comes.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(box_.SettingsFile()).path()));
        ASSERT_TRUE(WriteAll(box_.SettingsFile(),
                             "Windows Registry Editor Version 5.00\n\n"
                             "[HKEY_CURRENT_USER\\Software\\Quorvane Software\\TVK\\Settings]\n"
                             "\"Shake\"=hex:00,00\n\"ShakeValue\"=hex:02,00\n"
                             "\"Action\"=hex:00,00\n"));
    }

    // Starts the program with its clock standing at the moment.
    QString StartAt(ProgramRun& run, qint64 secondsSinceEpoch) {
        QProcessEnvironment env = D().Env();
        env.insert("LD_PRELOAD", faketime_);
        env.insert("TZ", "UTC");
        env.insert("FAKETIME", QDateTime::fromSecsSinceEpoch(secondsSinceEpoch, Qt::UTC)
                                   .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        env.insert("FAKETIME_DONT_FAKE_MONOTONIC", "1");
        run.Process().setProcessEnvironment(env);
        return StartGame(run);
    }

    // Waits until the window shows the deal of the seed, laid out for its
    // final size; the table as found on the screen.
    std::optional<ScreenTable> WaitForDeal(const QString& main, uint32_t seed) {
        HeadlessTable headless(seed);
        headless.DealNew();
        return WaitForDeck(main, headless.CurrentGame().State.Deck);
    }

    // The same for a deal of the deck.
    std::optional<ScreenTable> WaitForDeck(const QString& main,
                                           const std::array<CardCode, kSlotCount>& deck) {
        std::optional<ScreenTable> table;
        const bool shown = WaitFor([&] {
            const std::optional<QRect> final = FinalWindow(D(), main);
            if (!final) return false;
            window_ = *final;
            const QImage shot = D().Screenshot(box_.Home() + "/shot.png");
            table = FindTable(shot, window_);
            if (!table) return false;
            clientTop_ = table->ClientTop();
            return BottomRowOnScreen(shot, *table) == BottomRowOf(deck);
        });
        if (!shown) return std::nullopt;
        return table;
    }

    // The size the window manager gives the table, the same on every start.
    void MeasureTable(QSize& client) {
        ProgramRun probe(box_, D().Env());
        const QString probeMain = StartAt(probe, kBase);
        ASSERT_FALSE(probeMain.isEmpty());
        ASSERT_TRUE(WaitForDeal(probeMain, ShuffleSeedAt(kBase)))
            << "the deal is not the one of the clock the program was given";
        client = QSize(window_.width(), window_.bottom() + 1 - clientTop_);
        D().Keys(probeMain, {"alt+g", "x"});
        ASSERT_TRUE(probe.WaitEnded());
    }

    // The first moment from `from` on whose deal the simple habit clears on a
    // table of that size, and its clicks.
    static void FindClear(qint64 from, QSize client, qint64& when, std::vector<Click>& clicks) {
        for (when = from; when < from + 20000; ++when) {
            if (auto found = ClicksToClear(ShuffleSeedAt(when), client)) {
                clicks = std::move(*found);
                return;
            }
        }
        FAIL() << "no moment with a deal that the habit clears";
    }

    // Plays the clicks on the window WaitForDeal found last.
    void Play(const std::vector<Click>& clicks) {
        // The game played with the mouse, a few clicks per call of the tool.
        // Clicks much faster than a hand can make them reach the toolkit without
        // the pointer motion between them, and two of them on one card would
        // make a double press.
        constexpr int kClickGapMs = 60;
        const QPoint origin(window_.left(), clientTop_);
        constexpr size_t kClicksPerCall = 8;
        for (size_t first = 0; first < clicks.size(); first += kClicksPerCall) {
            QStringList args;
            for (size_t i = first; i < std::min(clicks.size(), first + kClicksPerCall); ++i) {
                const QPoint at = origin + clicks[i].At;
                args << "mousemove" << QString::number(at.x()) << QString::number(at.y()) << "click"
                     << "--delay" << QString::number(kClickGapMs)
                     << QString::number(clicks[i].Button);
            }
            ASSERT_EQ(D().XDoTool(args).ExitCode, 0);
        }
    }

    // Starts the program on a deal the simple habit clears and plays it to
    // the clear with the mouse; main is its window, client the size of its
    // table, and the score dialog is open when this returns.
    void PlayToTheScoreDialog(ProgramRun& run, QString& main, QSize& client) {
        MeasureTable(client);
        if (HasFatalFailure()) return;
        qint64 when = 0;
        std::vector<Click> clicks;
        FindClear(kBase, client, when, clicks);
        if (HasFatalFailure()) return;

        main = StartAt(run, when);
        ASSERT_FALSE(main.isEmpty());
        ASSERT_TRUE(WaitForDeal(main, ShuffleSeedAt(when)));
        ASSERT_EQ(QSize(window_.width(), window_.bottom() + 1 - clientTop_), client);
        Play(clicks);
    }

    static inline const qint64 kBase =
        QDateTime(QDate(2026, 3, 1), QTime(12, 0, 0), Qt::UTC).toSecsSinceEpoch();
    QString faketime_;
    QRect window_;
    int clientTop_ = 0;
};

TEST_F(ClearUnderWindowManager, ScoreDialogOpensOverTheFinishedTable) {
    ProgramRun run(box_, D().Env());
    QString main;
    QSize client;
    PlayToTheScoreDialog(run, main, client);
    if (HasFatalFailure()) return;
    const QPoint origin(window_.left(), clientTop_);
    const QString dialog = D().WaitForWindow("^成績表$");
    ASSERT_FALSE(dialog.isEmpty()) << "no score dialog after the clear";

    // Under the open dialog: the clear message in its colour, beside the
    // dialog where the table shows through.
    const QRect covered = WithFrame(D().Geometry(dialog));
    const QString shotFile = box_.Home() + "/shot.png";
    QImage open;
    ASSERT_TRUE(WaitFor([&] {
        // Two equal pictures: nothing is being painted any more.
        const QImage a = D().Screenshot(shotFile);
        QThread::msleep(200);
        open = D().Screenshot(shotFile);
        return !open.isNull() && a == open;
    }));
    const QRect tableArea(origin, client);
    int messagePixels = 0;
    for (int y = tableArea.top(); y <= tableArea.bottom(); ++y) {
        for (int x = tableArea.left(); x <= tableArea.right(); ++x) {
            if (!covered.contains(x, y) && (open.pixel(x, y) | 0xff000000) == qRgb(255, 255, 128)) {
                ++messagePixels;
            }
        }
    }
    EXPECT_GT(messagePixels, 50) << "no clear message beside the open score dialog";

    // Once the dialog is closed, the table beside it looks as it did while
    // the dialog was open: the final status lines were already there.
    D().Keys(dialog, {"Return"});
    ASSERT_TRUE(D().WaitGone("^成績表$"));
    QImage closed;
    ASSERT_TRUE(WaitFor([&] {
        const QImage a = D().Screenshot(shotFile);
        QThread::msleep(200);
        closed = D().Screenshot(shotFile);
        return !closed.isNull() && a == closed;
    }));
    int differing = 0;
    for (int y = tableArea.top(); y <= tableArea.bottom(); ++y) {
        for (int x = tableArea.left(); x <= tableArea.right(); ++x) {
            if (!covered.contains(x, y) && open.pixel(x, y) != closed.pixel(x, y)) ++differing;
        }
    }
    EXPECT_EQ(differing, 0) << "the table under the score dialog was not the finished table";

    D().Keys(main, {"alt+g", "x"});
    EXPECT_TRUE(run.WaitEnded());
}

// A result is in the score file as soon as it enters the table: a program
// that dies while the player is still typing the name, killed outright or
// left without its display, loses nothing.
enum class Death { Killed, DisplayGone };

class ResultSurvives : public ClearUnderWindowManager,
                       public ::testing::WithParamInterface<Death> {};

TEST_P(ResultSurvives, TheEndOfTheProgramWhileTheScoreDialogIsOpen) {
    ASSERT_FALSE(QFile::exists(box_.ScoreFile()));
    ProgramRun run(box_, D().Env());
    QString main;
    QSize client;
    PlayToTheScoreDialog(run, main, client);
    if (HasFatalFailure()) return;
    ASSERT_FALSE(D().WaitForWindow("^成績表$").isEmpty()) << "no score dialog after the clear";

    if (GetParam() == Death::Killed) {
        ::kill(static_cast<pid_t>(run.Pid()), SIGKILL);
    } else {
        x_.Stop();
    }
    ASSERT_TRUE(run.WaitEnded()) << "the program outlived its display";
    if (GetParam() == Death::DisplayGone) {
        EXPECT_FALSE(run.Crashed());
        EXPECT_EQ(run.ExitCode(), 1);
    }
    // One unnamed result, first in the table.
    const QByteArray saved = ReadAll(box_.ScoreFile());
    EXPECT_TRUE(saved.startsWith("1,\"\",")) << saved.toStdString();
    EXPECT_EQ(saved.count("\r\n"), 1) << saved.toStdString();
}

// Started with --clearable, the game deals what the replay tool deals for the
// seed of its clock, at the start and for 新しいｹﾞｰﾑ.
TEST_F(ClearUnderWindowManager, ClearableDealsAreTheReplayToolsForTheClocksSeed) {
    const qint64 base = QDateTime(QDate(2026, 3, 1), QTime(12, 0, 0), Qt::UTC).toSecsSinceEpoch();
    // A moment whose first deck is set aside: the bottom rows of the plain
    // deal and of the clearable one differ.
    qint64 when = base;
    std::array<CardCode, kSlotCount> clearable{};
    for (; when < base + 200; ++when) {
        HeadlessTable plain(ShuffleSeedAt(when));
        plain.DealNew();
        clearable = ReplayClearableDeck(ShuffleSeedAt(when));
        if (BottomRowOf(plain.State().Deck) != BottomRowOf(clearable)) break;
    }
    ASSERT_LT(when, base + 200) << "no moment whose plain deal is set aside";

    ProgramRun run(box_, D().Env());
    run.Process().setArguments({QStringLiteral("--clearable")});
    const QString main = StartAt(run, when);
    ASSERT_FALSE(main.isEmpty());
    const std::optional<ScreenTable> table = WaitForDeck(main, clearable);
    ASSERT_TRUE(table) << "the deal is not the replay tool's clearable deal of the clock's seed";
    const QString shotFile = box_.Home() + "/shot.png";
    auto currentCard = [&] { return FaceAt(D().Screenshot(shotFile), table->CurrentCard()); };

    // The hand is the deck's too: its top card, turned.
    D().Click(table->HandTop().center());
    EXPECT_TRUE(WaitFor([&] { return currentCard() == FaceNumber(clearable[kFirstHandSlot]); }))
        << "the turned card is not the deck's first hand card";

    // 新しいｹﾞｰﾑ under the standing clock shuffles from the same seed: the
    // same clearable deal, the turned card gone.
    D().Keys(main, {"ctrl+n"});
    EXPECT_TRUE(WaitFor([&] {
        const QImage shot = D().Screenshot(shotFile);
        return FaceAt(shot, table->CurrentCard()) == 0 &&
               BottomRowOnScreen(shot, *table) == BottomRowOf(clearable);
    })) << "a new game was not the clearable deal of the clock's seed";

    D().Keys(main, {"alt+g", "x"});
    EXPECT_TRUE(run.WaitEnded());
    EXPECT_EQ(run.ExitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ends, ResultSurvives, ::testing::Values(Death::Killed, Death::DisplayGone),
                         [](const ::testing::TestParamInfo<Death>& info) {
                             return std::string(info.param == Death::Killed ? "Killed"
                                                                            : "DisplayGone");
                         });

}  // namespace
}  // namespace tessary::e2e

namespace tessary::e2e {
namespace {

// Two copies of the game over one score file at once, as on two machines
// that share the home folder (the second copy runs under another host
// name, and keeps its own single-copy lock). Both start before either has
// a result; each clears a game and names it; they close in either order.
// Both named results stay in the file.
class TwoMachines : public ClearUnderWindowManager, public ::testing::WithParamInterface<bool> {};

TEST_P(TwoMachines, KeepBothResultsWhicheverClosesLast) {
    if (RunTool("unshare", {"-u", "true"}, D().Env()).ExitCode != 0) {
        GTEST_SKIP() << "no host name of its own can be given here";
    }
    const bool hereClosesLast = GetParam();
    QSize client;
    MeasureTable(client);
    if (HasFatalFailure()) return;
    qint64 whenHere = 0;
    qint64 whenThere = 0;
    std::vector<Click> clicksHere;
    std::vector<Click> clicksThere;
    FindClear(kBase, client, whenHere, clicksHere);
    FindClear(kBase + 86400, client, whenThere, clicksThere);
    if (HasFatalFailure()) return;

    ProgramRun there(box_, D().Env());
    there.Process().setProgram("unshare");
    there.Process().setArguments(
        {"-u", "sh", "-c", "hostname tessary-elsewhere && exec \"$0\"", box_.Program()});
    const QString thereMain = StartAt(there, whenThere);
    ASSERT_FALSE(thereMain.isEmpty())
        << "the other machine's copy did not start: " << there.Output().toStdString();
    ProgramRun here(box_, D().Env());
    const QString hereMain = StartAt(here, whenHere);
    ASSERT_FALSE(hereMain.isEmpty()) << "this machine's copy did not start";

    // Each plays to its clear and names the result; the first is minimised
    // before the second is played.
    struct Turn {
        QString Main;
        qint64 When;
        const std::vector<Click>& Clicks;
        const char* Name;
    };
    for (const Turn& turn : {Turn{hereMain, whenHere, clicksHere, "ann"},
                             Turn{thereMain, whenThere, clicksThere, "bob"}}) {
        SCOPED_TRACE(turn.Name);
        D().XDoTool({"windowactivate", "--sync", turn.Main});
        ASSERT_TRUE(WaitForDeal(turn.Main, ShuffleSeedAt(turn.When)));
        Play(turn.Clicks);
        if (HasFatalFailure()) return;
        const QString dialog = D().WaitForWindow("^成績表$");
        ASSERT_FALSE(dialog.isEmpty()) << "no score dialog after the clear";
        D().Focus(dialog);
        ASSERT_EQ(D().XDoTool({"type", "--delay", "60", turn.Name}).ExitCode, 0);
        D().Keys(dialog, {"Return"});
        ASSERT_TRUE(D().WaitGone("^成績表$"));
        D().Keys(turn.Main, {"Escape"});
        ASSERT_TRUE(WaitForState(turn.Main, kIconicState));
    }

    ProgramRun& lastRun = hereClosesLast ? here : there;
    ProgramRun& firstRun = hereClosesLast ? there : here;
    ASSERT_TRUE(D().SendCloseRequest(hereClosesLast ? thereMain : hereMain));
    ASSERT_TRUE(firstRun.WaitEnded());
    ASSERT_TRUE(D().SendCloseRequest(hereClosesLast ? hereMain : thereMain));
    ASSERT_TRUE(lastRun.WaitEnded());

    const QByteArray saved = ReadAll(box_.ScoreFile());
    EXPECT_EQ(saved.count("\r\n"), 2) << saved.toStdString();
    EXPECT_TRUE(saved.contains(",\"ann\",") && saved.contains(",\"bob\","))
        << "a result was lost: " << saved.toStdString();
    EXPECT_FALSE(QFileInfo::exists(box_.ScoreFile() + ".lock")) << "the lock file stayed";
}

INSTANTIATE_TEST_SUITE_P(CloseOrders, TwoMachines, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "ThisMachineClosesLast"
                                                           : "TheOtherClosesLast");
                         });

}  // namespace
}  // namespace tessary::e2e
