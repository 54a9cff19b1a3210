#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "app/app_paths.h"
#include "app/program_host.h"
#include "engine/solver/solver.h"
#include "table/model/headless_table.h"
#include "table/window/frm_main.h"
#include "table/window/table_view.h"
#include "tests/support/settings_print.h"

namespace tessary {
namespace {

// Records every call the host passes on.
struct Calls {
    int beeps = 0;
    int scoreDialogs = 0;
    QWidget* scoreOwner = nullptr;
    ScoreTable* scoreTable = nullptr;
    int16_t pendingSeen = 0;
    int32_t scoreSeen = 0;
    double dateSeen = 0;
    double timeSeen = 0;
    int paintsSeen = -1;  // the main window's paints when the score dialog opened
    Settings* optionsSettings = nullptr;
    std::string optionsKey;
    std::vector<std::pair<QString, int>> helps;
    std::vector<QWidget*> abouts;
    std::vector<std::pair<QString, QString>> saves;
    int scoreOfFirstRowSaved = 0;
    std::function<void(const ScoreChange&)> tableChanged;
    QStringList reports;
};

ProgramServices Fakes(Calls& calls) {
    ProgramServices services;
    services.Beep = [&calls] { ++calls.beeps; };
    services.OpenScoreDialog =
        [&calls](QWidget* owner, ScoreTable& table, int16_t& pending, int32_t score, double date,
                 double time, const std::function<void(const ScoreChange&)>& tableChanged) {
            calls.tableChanged = tableChanged;
            ++calls.scoreDialogs;
            calls.scoreOwner = owner;
            if (auto* window = qobject_cast<FrmMain*>(owner)) {
                calls.paintsSeen = window->Table()->PaintCount();
            }
            calls.scoreTable = &table;
            calls.pendingSeen = pending;
            calls.scoreSeen = score;
            calls.dateSeen = date;
            calls.timeSeen = time;
            pending = -1;
        };
    services.OpenOptionsDialog = [&calls](QWidget*, Settings& settings, const std::string& key) {
        calls.optionsSettings = &settings;
        calls.optionsKey = key;
        settings.ShakeValue = 77;
    };
    services.ShowHelp = [&calls](QWidget*, const QString& appPath, int command) {
        calls.helps.emplace_back(appPath, command);
    };
    services.OpenAbout = [&calls](QWidget* owner) { calls.abouts.push_back(owner); };
    services.SaveScores = [&calls](const ScoreTable& table, const ScoreChanges&,
                                   const QString& folder, const QString& fileName, ScoreTable*,
                                   QString* problem) {
        calls.saves.emplace_back(folder, fileName);
        calls.scoreOfFirstRowSaved = table[0].Point;
        if (problem != nullptr) *problem = QStringLiteral("no room");
        return false;  // a failed write must not matter
    };
    services.Report = [&calls](const QString& line) { calls.reports.append(line); };
    return services;
}

ProgramState MakeState() {
    ProgramState state;
    state.SettingsKey = SettingsKey;
    state.Settings = {1, 2, 1};
    state.AppPath = QStringLiteral("/opt/tessary/");
    state.ScoreFileName = QString::fromUtf8(ScoreFileName);
    // Not the program's folder: the score file must go here, help there.
    state.ScoreFolder = QStringLiteral("/home/player/.local/share/Quorvane Software/TVK/");
    return state;
}

TEST(ProgramHost, CurrentSettingsAreTheProgramsEveryTime) {
    ProgramState state = MakeState();
    Calls calls;
    ProgramHost host(state, Fakes(calls));
    EXPECT_EQ(host.CurrentSettings(), (Settings{1, 2, 1}));

    // The options dialog changes the program's settings; the next read sees it.
    host.OpenOptions(nullptr);
    EXPECT_EQ(calls.optionsSettings, &state.Settings);
    EXPECT_EQ(calls.optionsKey, "Software\\Quorvane Software\\TVK\\Settings");
    EXPECT_EQ(host.CurrentSettings().ShakeValue, 77);
    state.Settings = {0, 7, 0};
    EXPECT_EQ(host.CurrentSettings(), (Settings{0, 7, 0}));
}

TEST(ProgramHost, TenthScoreIsTheLastRowOfTheTable) {
    ProgramState state = MakeState();
    Calls calls;
    ProgramHost host(state, Fakes(calls));
    EXPECT_EQ(host.TenthScore(), 0);
    state.ScoreTable[8].Point = 500;
    state.ScoreTable[9].Point = 420;
    EXPECT_EQ(host.TenthScore(), 420);
}

TEST(ProgramHost, ScoreDialogWorksOnTheProgramsTable) {
    ProgramState state = MakeState();
    Calls calls;
    ProgramHost host(state, Fakes(calls));
    GameState game;
    game.PendingResult = PendingResult::Perfect;
    game.Score = 1234;
    game.ResultDate = 46000.0;
    game.ResultTime = 0.5;
    host.OpenScoreDialog(game);
    EXPECT_EQ(calls.scoreDialogs, 1);
    EXPECT_EQ(calls.scoreTable, &state.ScoreTable);
    EXPECT_EQ(calls.pendingSeen, 2);
    EXPECT_EQ(calls.scoreSeen, 1234);
    EXPECT_EQ(calls.dateSeen, 46000.0);
    EXPECT_EQ(calls.timeSeen, 0.5);
    EXPECT_EQ(game.PendingResult, PendingResult::None)
        << "the dialog's reset reaches the game's value";
}

// A cleared game opens the score dialog from inside the press that cleared
// it: the dialog's owner is the main window, whose table shows the game as
// it stands by then.
TEST(ProgramHost, ScoreDialogOpensOverTheMainWindowPaintedFirst) {
    ProgramState state = MakeState();
    state.Settings = {0, 2, 0};
    Calls calls;
    ProgramHost host(state, Fakes(calls));
    FrmMain window(host);
    host.SetMainWindow(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();

    // A pick changes the table without asking for a paint; the dialog must
    // not open over the table as it was.
    window.Input().PressCard(21, 1);
    const int paintsBefore = window.Table()->PaintCount();
    GameState game;
    game.PendingResult = PendingResult::Cleared;
    host.OpenScoreDialog(game);
    EXPECT_EQ(calls.scoreOwner, &window);
    EXPECT_GT(calls.paintsSeen, paintsBefore);

    // The menu entry opens it over the same window.
    calls.scoreOwner = nullptr;
    window.Menu().GameScore->trigger();
    EXPECT_EQ(calls.scoreDialogs, 2);
    EXPECT_EQ(calls.scoreOwner, &window);
    EXPECT_EQ(calls.pendingSeen, -1) << "nothing to enter from the menu";
}

// The plain deal of the first seed whose fresh deal the solver finds
// clearable (or not), with no bound on its search.
std::array<CardCode, kSlotCount> DeckThatIs(bool clearable) {
    for (uint32_t seed = 1;; ++seed) {
        HeadlessTable table(seed);
        table.DealNew();
        if (solver::ClearVerdict(table.State(), UINT64_MAX) == clearable) {
            return table.State().Deck;
        }
    }
}

TEST(ProgramHost, DealsAnyDeckUnlessOnlyClearableDealsWereAskedFor) {
    const auto clearable = DeckThatIs(true);
    const auto notClearable = DeckThatIs(false);
    ProgramState state = MakeState();
    Calls calls;
    ProgramHost host(state, Fakes(calls));
    EXPECT_TRUE(host.MayDeal(clearable));
    EXPECT_TRUE(host.MayDeal(notClearable));
    state.ClearableDeals = true;
    EXPECT_TRUE(host.MayDeal(clearable));
    EXPECT_FALSE(host.MayDeal(notClearable));
}

// The main window's first deal and every new game after it are decks the
// solver proves clearable (a third of plain deals are not).
TEST(ProgramHost, TheWindowDealsOnlyClearableDecksWhenAskedTo) {
    ProgramState state = MakeState();
    state.Settings = {0, 2, 0};
    state.ClearableDeals = true;
    Calls calls;
    ProgramHost host(state, Fakes(calls));
    FrmMain window(host);
    for (int deal = 0; deal < 16; ++deal) {
        SCOPED_TRACE(deal);
        const GameState& dealt = window.CurrentGame().State;
        EXPECT_EQ(dealt.FieldCount, kFieldSlots);
        EXPECT_EQ(solver::ClearVerdict(dealt, UINT64_MAX), std::optional<bool>(true));
        window.Menu().GameNew->trigger();
    }
}

TEST(ProgramHost, ResultStampIsAnOleDayAndAFractionToTheSecond) {
    const ResultStamp s = ToResultStamp(QDateTime(QDate(2024, 1, 1), QTime(12, 0, 30, 999)));
    EXPECT_DOUBLE_EQ(s.Date, 45292);
    EXPECT_DOUBLE_EQ(s.Time, (12 * 3600 + 30) / 86400.0);
    EXPECT_DOUBLE_EQ(ToResultStamp(QDateTime(QDate(1899, 12, 30), QTime(0, 0))).Date, 0);
    EXPECT_DOUBLE_EQ(ToResultStamp(QDateTime(QDate(1900, 3, 1), QTime(23, 59, 59))).Date, 61);
}

TEST(ProgramHost, HelpAboutAndBeepGetTheProgramFolderAndOwner) {
    ProgramState state = MakeState();
    Calls calls;
    ProgramHost host(state, Fakes(calls));
    QWidget owner;
    host.ShowHelp(&owner, MainWindowHost::kHelpContents);
    host.ShowHelp(&owner, MainWindowHost::kHelpFinder);
    host.OpenAbout(&owner);
    host.Beep();
    ASSERT_EQ(calls.helps.size(), 2u);
    EXPECT_EQ(calls.helps[0], std::make_pair(QStringLiteral("/opt/tessary/"), 3));
    EXPECT_EQ(calls.helps[1], std::make_pair(QStringLiteral("/opt/tessary/"), 11));
    ASSERT_EQ(calls.abouts.size(), 1u);
    EXPECT_EQ(calls.abouts[0], &owner);
    EXPECT_EQ(calls.beeps, 1);
}

// Without services nothing opens, and a pending result is consumed all the
// same, so the game never waits for a dialog that does not come.
TEST(ProgramHost, WithoutServicesNothingOpensAndThePendingResultIsConsumed) {
    ProgramState state = MakeState();
    ProgramHost host(state, ProgramServices{});
    GameState game;
    game.PendingResult = PendingResult::Perfect;
    host.OpenScoreDialog(game);
    EXPECT_EQ(game.PendingResult, PendingResult::None);
    host.Beep();
    host.OpenOptions(nullptr);
    host.ShowHelp(nullptr, MainWindowHost::kHelpContents);
    host.OpenAbout(nullptr);
    host.CloseRequested();
    EXPECT_EQ(state.Settings, (Settings{1, 2, 1}));
}

TEST(ProgramHost, ScoresAreSavedOnceAtTheFirstCloseRequest) {
    ProgramState state = MakeState();
    Calls calls;
    ProgramHost host(state, Fakes(calls));
    state.ScoreTable[0] = {1, QStringLiteral("Ann"), 46000, 0.25, 900, QString()};
    host.CloseRequested();
    host.CloseRequested();
    ASSERT_EQ(calls.saves.size(), 1u);
    EXPECT_EQ(calls.saves[0].first,
              QStringLiteral("/home/player/.local/share/Quorvane Software/TVK/"));
    EXPECT_EQ(calls.saves[0].second, QStringLiteral("TVKSCR.DAT"));
    EXPECT_EQ(calls.scoreOfFirstRowSaved, 900);
}

// With the program's own score file: the first close request writes it, a
// second one leaves it alone.
TEST(ProgramHost, CloseRequestWritesTheRealScoreFileOnce) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ProgramState state = MakeState();
    state.ScoreFolder = AppPathFrom(folder.path());
    state.ScoreTable[0] = {1, QStringLiteral("Ann"), 46000, 0.25, 900, QString()};
    ProgramHost host(state, SystemProgramServices());

    host.CloseRequested();
    QFile file(folder.filePath(QStringLiteral("TVKSCR.DAT")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    file.close();
    EXPECT_TRUE(written.contains("900"));

    state.ScoreTable[0].Point = 12345;
    host.CloseRequested();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), written);
}

}  // namespace
}  // namespace tessary

namespace tessary {
namespace {

// The score dialog's changes are written at once, each time.
TEST(ProgramHost, EveryChangeTheScoreDialogMakesIsSaved) {
    ProgramState state = MakeState();
    Calls calls;
    ProgramHost host(state, Fakes(calls));
    GameState game;
    game.PendingResult = PendingResult::Cleared;
    host.OpenScoreDialog(game);
    ASSERT_TRUE(calls.tableChanged) << "the dialog was given no way to save";
    state.ScoreTable[0] = {1, QStringLiteral("Ann"), 46000, 0.25, 900, QString()};
    calls.tableChanged({ScoreChangeKind::Entered, 0, {}});
    ASSERT_EQ(calls.saves.size(), 1u);
    EXPECT_EQ(calls.scoreOfFirstRowSaved, 900);
    // The close request still writes once more.
    host.CloseRequested();
    EXPECT_EQ(calls.saves.size(), 2u);
}

// A score file in the program's folder that cannot be replaced (here its
// ".bak" copy cannot be made, as a folder stands in its place): the file is
// left as it was and the scores go to the player's folder, from then on,
// with a word on standard error.
TEST(ProgramHost, ASaveThatFailsGoesToThePlayersFolder) {
    QTemporaryDir program;
    QTemporaryDir player;
    ASSERT_TRUE(program.isValid() && player.isValid());
    const QString damaged = QStringLiteral("1,\"A\",36707,0.5,oops,\"\"\r\n");
    {
        QFile file(program.filePath(QStringLiteral("TVKSCR.DAT")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(damaged.toLatin1()), damaged.size());
    }
    ASSERT_TRUE(QDir().mkpath(program.filePath(QStringLiteral("TVKSCR.DAT.bak"))));

    ProgramState state = MakeState();
    state.ScoreFolder = AppPathFrom(program.path());
    state.UserScoreFolder = AppPathFrom(player.filePath(QStringLiteral("data")));
    state.ScoreTable[0] = {1, QStringLiteral("Ann"), 46000, 0.25, 900, QString()};
    ProgramServices services = SystemProgramServices();
    QStringList reports;
    services.Report = [&reports](const QString& line) { reports.append(line); };
    ProgramHost host(state, services);
    host.CloseRequested();

    QFile kept(program.filePath(QStringLiteral("TVKSCR.DAT")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), damaged.toLatin1()) << "the original was touched";
    QFile saved(state.UserScoreFolder + QStringLiteral("TVKSCR.DAT"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains(",900,"));
    EXPECT_EQ(state.ScoreFolder, state.UserScoreFolder);
    ASSERT_EQ(reports.size(), 2) << reports.join(u'\n').toStdString();
    EXPECT_TRUE(reports[0].contains(QStringLiteral("TVKSCR.DAT.bak"))) << reports[0].toStdString();
    EXPECT_TRUE(reports[1].contains(state.UserScoreFolder)) << reports[1].toStdString();
}

}  // namespace
}  // namespace tessary

namespace tessary {
namespace {

// The score dialog as the player uses it after a clear: the result enters,
// the name is typed and the dialog closes; what it reports is what the real
// dialog reports. It checks that the rows it works on stay in place while it
// is open, whatever the saves in between found in the file.
ProgramServices PlayerAtTheScoreDialog(const QString& name, bool& rowsStayed) {
    ProgramServices services = SystemProgramServices();
    services.Report = [](const QString&) {};
    services.OpenScoreDialog = [name, &rowsStayed](
                                   QWidget*, ScoreTable& table, int16_t& pending, int32_t score,
                                   double date, double time,
                                   const std::function<void(const ScoreChange&)>& tableChanged) {
        const int16_t row = EnterPendingResult(table, pending, score, date, time);
        const ScoreEntry entered = table[row];
        tableChanged({ScoreChangeKind::Entered, row, {}});
        rowsStayed = rowsStayed && SameResult(table[row], entered);
        table[row].Name = name;
        tableChanged({ScoreChangeKind::Named, row, {}});
        pending = -1;
    };
    return services;
}

GameState ClearedGame(int32_t score, double date) {
    GameState game;
    game.PendingResult = PendingResult::Cleared;
    game.Score = score;
    game.ResultDate = date;
    game.ResultTime = 0.5;
    return game;
}

// Two copies of the game over one score folder (two machines that share
// the home folder), both started before either saved: each clears a game
// and names it, and they close in either order. Both results stay, and
// once its dialog has closed each copy's table shows the other's too.
TEST(ProgramHost, TwoCopiesOverOneFolderKeepBothResults) {
    for (const bool firstClosesLast : {true, false}) {
        SCOPED_TRACE(firstClosesLast);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        ProgramState first = MakeState();
        first.ScoreFolder = AppPathFrom(folder.path());
        ProgramState second = first;
        bool rowsStayed = true;
        ProgramHost firstHost(first, PlayerAtTheScoreDialog(QStringLiteral("ann"), rowsStayed));
        ProgramHost secondHost(second, PlayerAtTheScoreDialog(QStringLiteral("bob"), rowsStayed));

        GameState game = ClearedGame(700, 46001);
        firstHost.OpenScoreDialog(game);
        game = ClearedGame(900, 46002);
        secondHost.OpenScoreDialog(game);
        EXPECT_TRUE(rowsStayed) << "the table moved under the open dialog";
        EXPECT_EQ(second.ScoreTable[1].Name, QStringLiteral("ann"))
            << "the closed dialog's table does not show the file";

        (firstClosesLast ? secondHost : firstHost).CloseRequested();
        (firstClosesLast ? firstHost : secondHost).CloseRequested();
        QFile file(folder.filePath(QStringLiteral("TVKSCR.DAT")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("1,\"bob\",46002,0.5,900,\"\"\r\n"
                                             "2,\"ann\",46001,0.5,700,\"\"\r\n"));
    }
}

// A save that failed keeps its changes for the next one: the name typed
// while the disk was full reaches the file at the close.
TEST(ProgramHost, ChangesOfAFailedSaveGoToTheNextOne) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ProgramState state = MakeState();
    state.ScoreFolder = AppPathFrom(folder.path());
    bool rowsStayed = true;
    ProgramServices services = PlayerAtTheScoreDialog(QStringLiteral("ann"), rowsStayed);
    int saves = 0;
    const auto realSave = services.SaveScores;
    services.SaveScores = [&](const ScoreTable& table, const ScoreChanges& changes,
                              const QString& to, const QString& fileName, ScoreTable* saved,
                              QString* problem) {
        // The second save (the name) finds no room.
        if (++saves == 2) return false;
        return realSave(table, changes, to, fileName, saved, problem);
    };
    ProgramHost host(state, services);
    GameState game = ClearedGame(700, 46001);
    host.OpenScoreDialog(game);
    EXPECT_EQ(state.ScoreTable[0].Name, QStringLiteral("ann")) << "the typed name was lost";

    host.CloseRequested();
    QFile file(folder.filePath(QStringLiteral("TVKSCR.DAT")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("1,\"ann\",46001,0.5,700,\"\"\r\n"));
}

}  // namespace
}  // namespace tessary
