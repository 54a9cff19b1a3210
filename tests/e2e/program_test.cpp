// The real program, started as the player starts it, on an X server of the
// test's own: menus and access keys, dialogs, presses on the table, the
// help viewer, the ways the program ends and what it leaves in its stores.
#include <gtest/gtest.h>

#include <QImage>
#include <array>
#include <csignal>
#include <vector>

#include "assets/program_icon.h"
#include "tests/e2e/screen_table.h"
#include "tests/support/window_icons.h"
#include "tests/support/x_session.h"

#include <signal.h>

namespace tessary::e2e {
namespace {

// Longer than the double-click time, so two presses on one spot stay two.
constexpr unsigned long kDoubleClickGapMs = 800;

const QString kMainWindow = QStringLiteral("^Tessary$");
const QString kScoreDialog = QStringLiteral("^成績表$");
const QString kOptionsDialog = QStringLiteral("^オプション$");
const QString kAboutDialog = QStringLiteral("^バージョン情報$");

QByteArray Fixture(const char* name) {
    return ReadAll(QStringLiteral(TESSARY_SCORE_FIXTURES) + "/" + name);
}

// A score file that a save would not give back byte for byte: rank 7 in the
// first line, a time without its leading zero. Any rewrite shows.
const QByteArray kNonCanonicalScores = "7,\"ABC\",36707,.5,100,\"\"\r\n";

class ProgramOnX : public ::testing::Test {
  protected:
    void SetUp() override {
        const QString missing = MissingTool({"Xvfb", "xdotool", "xwininfo", "xprop", "import"});
        if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString() << " is not installed";
        if (!QFile::exists(QStringLiteral(TESSARY_BIN_DIR) + "/tessary")) {
            GTEST_SKIP() << "the program is not built";
        }
        ASSERT_TRUE(x_.Start());
        ASSERT_TRUE(box_.Create());
        desktop_.emplace(box_.Environment(x_.Display()));
    }

    const Desktop& D() const { return *desktop_; }

    // Starts the program and waits for its main window.
    QString StartGame(ProgramRun& run) {
        if (!run.Start()) return {};
        return D().WaitForWindow(kMainWindow);
    }

    // Opens a dialog with the keys, checks it came and closes it with the
    // closing key.
    void OpenAndClose(const QString& mainId, const QStringList& keys, const QString& caption,
                      const QString& closingKey) {
        SCOPED_TRACE(caption.toStdString());
        D().Keys(mainId, keys);
        const QString dialog = D().WaitForWindow(caption);
        ASSERT_FALSE(dialog.isEmpty()) << "the dialog did not appear";
        // Modal over the main window: the main window is still there.
        EXPECT_EQ(D().Visible(kMainWindow), QStringList{mainId});
        D().Keys(dialog, {closingKey});
        EXPECT_TRUE(D().WaitGone(caption)) << "the dialog did not close";
    }

    // Checks the help viewer was started with the help file's absolute path
    // and the command, then ends it.
    void ExpectHelpViewer(int command) {
        SCOPED_TRACE(command);
        const QString viewer = box_.Bin("tvkhelp");
        std::vector<ProcessInfo> found;
        ASSERT_TRUE(WaitFor([&] {
            found = ProcessesOf(viewer);
            return !found.empty();
        })) << "no help viewer was started";
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].Arguments, (QStringList{box_.Bin("tvk.hlp"), QString::number(command)}));
        ::kill(static_cast<pid_t>(found[0].Pid), SIGTERM);
        EXPECT_TRUE(WaitFor([&] { return ProcessesOf(viewer).empty(); }));
    }

    // Ends the program through its Exit command.
    void ExitThroughMenu(ProgramRun& run, const QString& mainId) {
        D().Keys(mainId, {"alt+g", "x"});
        ASSERT_TRUE(run.WaitEnded()) << "Alt+G, X did not end the program";
        EXPECT_FALSE(run.Crashed());
        EXPECT_EQ(run.ExitCode(), 0);
    }

    OwnXServer x_;
    Sandbox box_;
    std::optional<Desktop> desktop_;
};

TEST_F(ProgramOnX, EveryDialogOpensAndClosesThroughItsMenuAndKeys) {
    const QByteArray scores = Fixture("japanese.dat");
    ASSERT_FALSE(scores.isEmpty());
    ASSERT_TRUE(WriteAll(box_.ScoreFile(), scores));

    // Started by a path relative to the current folder.
    ProgramRun run(box_, D().Env(), "./" + Sandbox::kBinFolder + "/tessary");
    const QString main = StartGame(run);
    ASSERT_FALSE(main.isEmpty()) << "no main window";

    // Right after the deal Retry and Undo are disabled: Down lands on the
    // score table.
    OpenAndClose(main, {"alt+g", "Down", "Return"}, kScoreDialog, "Return");
    OpenAndClose(main, {"alt+g", "o"}, kOptionsDialog, "Escape");
    OpenAndClose(main, {"alt+h", "a"}, kAboutDialog, "Return");

    // The program runs from another folder and was started by a relative
    // path: the viewer gets the help file's absolute path all the same.
    D().Keys(main, {"alt+h", "c"});
    ExpectHelpViewer(3);
    D().Keys(main, {"alt+h", "t"});
    ExpectHelpViewer(11);

    ExitThroughMenu(run, main);
    // The rows were read and written back unchanged.
    EXPECT_EQ(ReadAll(box_.ScoreFile()), scores);
}

TEST_F(ProgramOnX, PressesOnTheTableReachTheGame) {
    const QByteArray scores = Fixture("japanese.dat");
    ASSERT_TRUE(WriteAll(box_.ScoreFile(), scores));
    ProgramRun run(box_, D().Env());
    const QString main = StartGame(run);
    ASSERT_FALSE(main.isEmpty());
    const QRect window = D().Geometry(main);
    ASSERT_EQ(window.size(), QSize(667, 552)) << "no window manager: no frame";
    const QString shotFile = box_.Home() + "/shot.png";

    // Wait for the first paint to show the dealt bottom row.
    QImage shot;
    std::optional<ScreenTable> table;
    const bool shown = WaitFor([&] {
        shot = D().Screenshot(shotFile);
        table = FindTable(shot, window);
        return table && FaceAt(shot, table->Field(27)) != 0;
    });
    ASSERT_TRUE(shown) << "the first deal never showed";

    const QRect card = table->Field(23);
    const int faceNumber = FaceAt(shot, card);
    ASSERT_NE(faceNumber, 0);
    const QImage face = FacePicture(faceNumber);
    EXPECT_EQ(FaceAt(shot, table->CurrentCard()), 0) << "no current card before the first turn";

    // A primary press picks the card: painted inverted.
    D().Click(card.center(), 1);
    EXPECT_TRUE(WaitFor([&] {
        return SamePixels(D().Screenshot(shotFile).copy(card), Inverted(face));
    })) << "the pressed card was not shown picked";
    // A secondary press unpicks it.
    D().Click(card.center(), 3);
    EXPECT_TRUE(WaitFor([&] { return SamePixels(D().Screenshot(shotFile).copy(card), face); }))
        << "the secondary press did not unpick the card";

    // A press on the hand stack turns its top card onto the current-card
    // spot; the window shakes (on by default) and comes back.
    int first = 0;
    D().Click(table->HandTop().center(), 1);
    EXPECT_TRUE(WaitFor([&] {
        first = FaceAt(D().Screenshot(shotFile), table->CurrentCard());
        return first != 0 && D().Geometry(main) == window;
    })) << "the turned card did not arrive";
    int second = 0;
    // Two quick presses on one spot are a double press, which does not turn
    // a card: let the double-click time run out first.
    QThread::msleep(kDoubleClickGapMs);
    D().Click(table->HandTop().center(), 1);
    EXPECT_TRUE(WaitFor([&] {
        second = FaceAt(D().Screenshot(shotFile), table->CurrentCard());
        return second != 0 && second != first && D().Geometry(main) == window;
    })) << "the second turn did not bring another card";

    ExitThroughMenu(run, main);
    EXPECT_EQ(ReadAll(box_.ScoreFile()), scores);
}

TEST_F(ProgramOnX, CloseRequestFromTheFrameWritesTheScoreFile) {
    ASSERT_FALSE(QFile::exists(box_.ScoreFile()));
    ProgramRun run(box_, D().Env());
    const QString main = StartGame(run);
    ASSERT_FALSE(main.isEmpty());

    // What a window manager sends when the frame's close button is pressed.
    ASSERT_TRUE(D().SendCloseRequest(main));
    ASSERT_TRUE(run.WaitEnded()) << "the close request did not end the program";
    EXPECT_FALSE(run.Crashed());
    EXPECT_EQ(run.ExitCode(), 0);
    ASSERT_TRUE(QFile::exists(box_.ScoreFile()));
    EXPECT_EQ(QFileInfo(box_.ScoreFile()).size(), 0);
}

TEST_F(ProgramOnX, ScoreFileThatCannotBeWrittenDoesNotHoldUpTheExit) {
    // A folder where the score file belongs: it can be neither read nor
    // replaced, whoever runs the test.
    ASSERT_TRUE(QDir().mkpath(box_.ScoreFile()));
    ProgramRun run(box_, D().Env());
    const QString main = StartGame(run);
    ASSERT_FALSE(main.isEmpty());
    EXPECT_EQ(D().VisibleOf(run.Pid()), QStringList{main}) << "a message about the score file";

    // No message either when the table cannot be written: the program ends.
    ExitThroughMenu(run, main);
    EXPECT_TRUE(QFileInfo(box_.ScoreFile()).isDir());
    // Nothing left behind by the failed write.
    QStringList left =
        QDir(box_.Bin()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    left.sort();
    EXPECT_EQ(left, (QStringList{"TVKSCR.DAT", "tessary", "tvk.hlp", "tvkhelp"}));
}

struct SignalCase {
    int Signal;
    const char* Name;
    bool WithScores;
};

class ProgramSignals : public ProgramOnX, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(ProgramSignals, SignalClosesTheWindowAndWritesTheScoreFile) {
    const SignalCase c = GetParam();
    const QByteArray scores = c.WithScores ? Fixture("japanese.dat") : QByteArray();
    if (c.WithScores) {
        ASSERT_TRUE(WriteAll(box_.ScoreFile(), scores));
    }
    ProgramRun run(box_, D().Env());
    ASSERT_FALSE(StartGame(run).isEmpty());

    ASSERT_EQ(::kill(static_cast<pid_t>(run.Pid()), c.Signal), 0);
    ASSERT_TRUE(run.WaitEnded()) << c.Name << " did not end the program";
    EXPECT_FALSE(run.Crashed());
    EXPECT_EQ(run.ExitCode(), 0);
    ASSERT_TRUE(QFile::exists(box_.ScoreFile()));
    EXPECT_EQ(ReadAll(box_.ScoreFile()), scores);
}

INSTANTIATE_TEST_SUITE_P(
    Each, ProgramSignals,
    ::testing::Values(SignalCase{SIGTERM, "SIGTERM", false}, SignalCase{SIGTERM, "SIGTERM", true},
                      SignalCase{SIGHUP, "SIGHUP", false}, SignalCase{SIGHUP, "SIGHUP", true},
                      SignalCase{SIGINT, "SIGINT", false}, SignalCase{SIGINT, "SIGINT", true}),
    [](const ::testing::TestParamInfo<SignalCase>& info) {
        return std::string(info.param.Name) + (info.param.WithScores ? "_Scores" : "_NoFile");
    });

TEST_F(ProgramOnX, SignalWhileADialogIsOpenEndsTheProgramAndWritesTheScoreFile) {
    const QByteArray scores = Fixture("japanese.dat");
    ASSERT_TRUE(WriteAll(box_.ScoreFile(), scores));
    ProgramRun run(box_, D().Env());
    const QString main = StartGame(run);
    ASSERT_FALSE(main.isEmpty());
    D().Keys(main, {"alt+g", "o"});
    ASSERT_FALSE(D().WaitForWindow(kOptionsDialog).isEmpty());

    ASSERT_EQ(::kill(static_cast<pid_t>(run.Pid()), SIGTERM), 0);
    ASSERT_TRUE(run.WaitEnded()) << "the open dialog kept the program alive";
    EXPECT_FALSE(run.Crashed());
    EXPECT_EQ(run.ExitCode(), 0);
    EXPECT_EQ(ReadAll(box_.ScoreFile()), scores);
}

TEST_F(ProgramOnX, SecondCopyEndsSilentlyAndLeavesTheFirstAlone) {
    ProgramRun first(box_, D().Env());
    const QString main = StartGame(first);
    ASSERT_FALSE(main.isEmpty());
    const QRect window = D().Geometry(main);
    const QString shotFile = box_.Home() + "/shot.png";
    // Let the first paint settle before taking the picture to compare with.
    QImage before;
    ASSERT_TRUE(WaitFor([&] {
        const QImage a = D().Screenshot(shotFile).copy(window);
        QThread::msleep(300);
        before = D().Screenshot(shotFile).copy(window);
        return SamePixels(a, before);
    }));

    ProgramRun second(box_, D().Env());
    ASSERT_TRUE(second.Start());
    QStringList secondWindows;
    const bool ended = WaitFor([&] {
        secondWindows += D().VisibleOf(second.Pid());
        return second.Process().waitForFinished(50);
    });
    ASSERT_TRUE(ended) << "the second copy kept running";
    EXPECT_FALSE(second.Crashed());
    EXPECT_EQ(second.ExitCode(), 0);
    EXPECT_TRUE(second.Output().isEmpty()) << "the second copy printed something";
    EXPECT_TRUE(secondWindows.isEmpty()) << "the second copy showed a window";
    // Nothing written by the second copy either.
    EXPECT_FALSE(QFile::exists(box_.ScoreFile()));

    EXPECT_EQ(D().Visible(kMainWindow), QStringList{main});
    EXPECT_EQ(D().Geometry(main), window);
    EXPECT_TRUE(SamePixels(D().Screenshot(shotFile).copy(window), before))
        << "the first window changed";

    // The first copy still ends normally and writes its score file.
    ExitThroughMenu(first, main);
    ASSERT_TRUE(QFile::exists(box_.ScoreFile()));
    EXPECT_EQ(QFileInfo(box_.ScoreFile()).size(), 0);
}

TEST_F(ProgramOnX, CopyKilledWithoutAChanceToCleanUpDoesNotBlockTheNextStart) {
    {
        ProgramRun crashed(box_, D().Env());
        ASSERT_FALSE(StartGame(crashed).isEmpty());
        ASSERT_EQ(::kill(static_cast<pid_t>(crashed.Pid()), SIGKILL), 0);
        ASSERT_TRUE(crashed.WaitEnded());
        ASSERT_TRUE(D().WaitGone(kMainWindow));
    }
    // Killed, it wrote nothing.
    EXPECT_FALSE(QFile::exists(box_.ScoreFile()));

    ProgramRun next(box_, D().Env());
    const QString main = StartGame(next);
    ASSERT_FALSE(main.isEmpty()) << "the lock of the killed copy kept the program from starting";
    ExitThroughMenu(next, main);
    EXPECT_TRUE(QFile::exists(box_.ScoreFile()));
}

TEST_F(ProgramOnX, UnreadableSettingsStoreShowsOnlyTheMessageAndEnds) {
    // The maker's folder is a file: the key cannot be opened or created.
    ASSERT_TRUE(WriteAll(box_.ConfigHome() + "/Quorvane Software", "not a folder"));
    ASSERT_TRUE(WriteAll(box_.ScoreFile(), kNonCanonicalScores));

    ProgramRun run(box_, D().Env());
    ASSERT_TRUE(run.Start());
    const QString box = D().WaitForWindow(kMainWindow);
    ASSERT_FALSE(box.isEmpty()) << "no message box";
    // The one window of the program, and a dialog, not the table window.
    EXPECT_EQ(D().VisibleOf(run.Pid()), QStringList{box});
    EXPECT_NE(D().Geometry(box).size(), QSize(667, 552));
    EXPECT_TRUE(D().Property(box, "_NET_WM_WINDOW_TYPE").contains("_NET_WM_WINDOW_TYPE_DIALOG"))
        << D().Property(box, "_NET_WM_WINDOW_TYPE").toStdString();

    D().Keys(box, {"Return"});
    ASSERT_TRUE(run.WaitEnded()) << "OK did not end the program";
    EXPECT_FALSE(run.Crashed());
    EXPECT_NE(run.ExitCode(), 0);
    EXPECT_EQ(ReadAll(box_.ScoreFile()), kNonCanonicalScores) << "the score file was touched";
}

TEST_F(ProgramOnX, OptionsConfirmedInTheDialogAreStoredAndReadBack) {
    {
        ProgramRun run(box_, D().Env());
        const QString main = StartGame(run);
        ASSERT_FALSE(main.isEmpty());
        D().Keys(main, {"alt+g", "o"});
        const QString dialog = D().WaitForWindow(kOptionsDialog);
        ASSERT_FALSE(dialog.isEmpty());
        // The shake box has the focus: Space unchecks it, Enter confirms.
        D().Keys(dialog, {"space", "Return"});
        ASSERT_TRUE(D().WaitGone(kOptionsDialog)) << "OK did not close the dialog";
        ExitThroughMenu(run, main);
    }
    const QByteArray stored = ReadAll(box_.SettingsFile());
    EXPECT_TRUE(stored.contains("\"Shake\"=hex:00,00")) << stored.toStdString();
    EXPECT_TRUE(stored.contains("\"ShakeValue\"=hex:02,00")) << stored.toStdString();
    EXPECT_TRUE(stored.contains("\"Action\"=hex:01,00")) << stored.toStdString();

    // Started again, the dialog shows the stored state: Space now checks the
    // box, and OK stores the shake as on. Had the store not been read, the
    // box would have opened checked and Space would have unchecked it.
    {
        ProgramRun run(box_, D().Env());
        const QString main = StartGame(run);
        ASSERT_FALSE(main.isEmpty());
        D().Keys(main, {"alt+g", "o"});
        const QString dialog = D().WaitForWindow(kOptionsDialog);
        ASSERT_FALSE(dialog.isEmpty());
        D().Keys(dialog, {"space", "Return"});
        ASSERT_TRUE(D().WaitGone(kOptionsDialog));
        ExitThroughMenu(run, main);
    }
    const QByteArray again = ReadAll(box_.SettingsFile());
    EXPECT_TRUE(again.contains("\"Shake\"=hex:01,00")) << again.toStdString();
    EXPECT_TRUE(again.contains("\"ShakeValue\"=hex:02,00")) << again.toStdString();
    EXPECT_TRUE(again.contains("\"Action\"=hex:01,00")) << again.toStdString();
}

// Whether a picture offered is the icon drawn for its size.
bool IsDrawnIcon(const QImage& offered) {
    return SameIcon(LoadProgramIcon(offered.width()).convertToFormat(QImage::Format_ARGB32),
                    offered);
}

struct IconCase {
    int scale;                 // QT_SCALE_FACTOR
    const char* screen;        // of the X server
    std::vector<int> offered;  // the sides of the pictures the window offers, in order
};

void PrintTo(const IconCase& c, std::ostream* out) {
    *out << "x" << c.scale;
}

class MainWindowIcon : public ::testing::TestWithParam<IconCase> {};

// At one device pixel to the pixel the window offers the sizes a title bar
// and a window switcher show and no more (the large ones would hold up its
// first paint); on a screen of twice the density Qt picks each at twice its
// side, up to the largest the window has.
INSTANTIATE_TEST_SUITE_P(Scales, MainWindowIcon,
                         ::testing::Values(IconCase{1, "1024x768x24", {16, 32, 64}},
                                           IconCase{2, "2048x1536x24", {32, 64, 64}}),
                         [](const auto& info) {
                             return QStringLiteral("x%1").arg(info.param.scale).toStdString();
                         });

TEST_P(MainWindowIcon, OffersTheDrawnPicturesAWindowShows) {
    const IconCase& icon = GetParam();
    const QString missing = MissingTool({"Xvfb", "xdotool", "xwininfo", "xprop"});
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString() << " is not installed";
    OwnXServer x;
    ASSERT_TRUE(x.Start(QString::fromLatin1(icon.screen)));
    Sandbox box;
    ASSERT_TRUE(box.Create());
    QProcessEnvironment env = box.Environment(x.Display());
    env.insert("QT_SCALE_FACTOR", QString::number(icon.scale));
    env.remove("QT_SCREEN_SCALE_FACTORS");
    env.remove("QT_ENABLE_HIGHDPI_SCALING");
    const Desktop desk(env);
    ProgramRun run(box, env);
    ASSERT_TRUE(run.Start());
    const QString main = desk.WaitForWindow(kMainWindow);
    ASSERT_FALSE(main.isEmpty()) << "no main window";

    const std::vector<QImage> icons = OfferedIcons(desk, main);
    std::vector<int> sides;
    for (const QImage& picture : icons) {
        sides.push_back(picture.width());
        EXPECT_EQ(picture.height(), picture.width());
        EXPECT_TRUE(IsDrawnIcon(picture))
            << "the picture of " << picture.width() << " px is not the icon drawn for that size";
    }
    EXPECT_EQ(sides, icon.offered);
}

}  // namespace
}  // namespace tessary::e2e
