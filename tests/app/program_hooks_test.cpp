/*
 * Tests the main window hooks built by MakeMainWindowHooks from a ProgramState and a
 * ProgramServices. Fakes stand in for the dialogs and the score writer and record each call into
 * Calls. The tests show that the hooks read the state at call time rather than copying it. They
 * also show that the hooks pass the program's own table, settings, folder and key to the services.
 * Scores are written only at the first close request, whether or not that write succeeded.
 */
#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include "app/app_paths.h"
#include "app/program_hooks.h"

namespace tessary {
namespace {

// Records every call the hooks pass on.
struct Calls {
    int scoreDialogs = 0;
    ScoreTable* scoreTable = nullptr;
    int16_t pendingSeen = 0;
    int32_t scoreSeen = 0;
    double dateSeen = 0;
    double timeSeen = 0;
    Settings* optionsSettings = nullptr;
    std::string optionsKey;
    std::vector<std::pair<QString, int>> helps;
    std::vector<QWidget*> abouts;
    std::vector<std::pair<QString, QString>> saves;
    int scoreOfFirstRowSaved = 0;
};

// Each lambda captures calls by reference, so calls must outlive the hooks built from these
// services.
ProgramServices Fakes(Calls& calls) {
    ProgramServices services;
    services.OpenScoreDialog = [&calls](QWidget*, ScoreTable& table, int16_t& pending,
                                        int32_t score, double date, double time) {
        ++calls.scoreDialogs;
        calls.scoreTable = &table;
        calls.pendingSeen = pending;
        calls.scoreSeen = score;
        calls.dateSeen = date;
        calls.timeSeen = time;
        // Clears the caller's pending value the way the dialog does, so the test can see the reset
        // reach back through the hook.
        pending = -1;
    };
    services.OpenOptionsDialog = [&calls](QWidget*, Settings& settings, const std::string& key) {
        calls.optionsSettings = &settings;
        calls.optionsKey = key;
        // Changes the program's settings from inside the dialog, so a later ReadSettings that
        // returns 77 proves the hooks read state.settings afresh.
        settings.ShakeValue = 77;
    };
    services.ShowHelp = [&calls](QWidget*, const QString& appPath, int command) {
        calls.helps.emplace_back(appPath, command);
    };
    services.OpenAbout = [&calls](QWidget* owner) { calls.abouts.push_back(owner); };
    services.SaveScores = [&calls](const ScoreTable& table, const QString& folder,
                                   const QString& fileName) {
        calls.saves.emplace_back(folder, fileName);
        calls.scoreOfFirstRowSaved = table[0].Point;
        // A failed save must not make the next close request try again. The once-only test closes
        // twice and still counts one save.
        return false;  // a failed write must not matter
    };
    return services;
}

// The score folder and the program folder differ on purpose, so a hook that used the wrong one
// would fail its test.
ProgramState MakeState() {
    ProgramState state;
    state.settingsKey = SettingsKey;
    state.settings = {1, 2, 1};
    state.appPath = QStringLiteral("/opt/tessary/");
    state.scoreFileName = QString::fromUtf8(ScoreFileName);
    // Not the program's folder: the score file must go here, help there.
    state.scoreFolder = QStringLiteral("/home/player/.local/share/Quorvane Software/TVK/");
    return state;
}

TEST(MainWindowHooks, ReadSettingsGivesTheCurrentValuesEveryTime) {
    ProgramState state = MakeState();
    Calls calls;
    const MainWindowHooks hooks = MakeMainWindowHooks(state, Fakes(calls));
    // Starting values of -5 would show if any out-value were left unwritten.
    int16_t shake = -5, value = -5, action = -5;
    hooks.ReadSettings(shake, value, action);
    EXPECT_EQ(shake, 1);
    EXPECT_EQ(value, 2);
    EXPECT_EQ(action, 1);

    // The options dialog changes the program's settings; the next read sees it.
    hooks.OpenOptions(nullptr);
    EXPECT_EQ(calls.optionsSettings, &state.settings);
    EXPECT_EQ(calls.optionsKey, "Software\\Quorvane Software\\TVK\\Settings");
    hooks.ReadSettings(shake, value, action);
    EXPECT_EQ(value, 77);
}

TEST(MainWindowHooks, TenthScoreIsTheLastRowOfTheTable) {
    ProgramState state = MakeState();
    Calls calls;
    const MainWindowHooks hooks = MakeMainWindowHooks(state, Fakes(calls));
    EXPECT_EQ(hooks.TenthScore(), 0);
    // Row 8 holds a larger score, so a result of 420 shows that TenthScore reads row 9 and not the
    // top or the largest score.
    state.scoreTable[8].Point = 500;
    state.scoreTable[9].Point = 420;
    EXPECT_EQ(hooks.TenthScore(), 420);
}

TEST(MainWindowHooks, ScoreDialogWorksOnTheProgramsTable) {
    ProgramState state = MakeState();
    Calls calls;
    const MainWindowHooks hooks = MakeMainWindowHooks(state, Fakes(calls));
    int16_t pending = 2;
    hooks.OpenScores(nullptr, pending, 1234, 46000.0, 0.5);
    EXPECT_EQ(calls.scoreDialogs, 1);
    EXPECT_EQ(calls.scoreTable, &state.scoreTable);
    EXPECT_EQ(calls.pendingSeen, 2);
    EXPECT_EQ(calls.scoreSeen, 1234);
    EXPECT_EQ(calls.dateSeen, 46000.0);
    EXPECT_EQ(calls.timeSeen, 0.5);
    EXPECT_EQ(pending, -1) << "the dialog's reset reaches the window's value";
}

TEST(MainWindowHooks, HelpAndAboutGetTheProgramFolderAndOwner) {
    ProgramState state = MakeState();
    Calls calls;
    const MainWindowHooks hooks = MakeMainWindowHooks(state, Fakes(calls));
    QWidget owner;
    hooks.ShowHelp(&owner, 3);
    hooks.ShowHelp(&owner, 11);
    hooks.OpenAbout(&owner);
    ASSERT_EQ(calls.helps.size(), 2u);
    EXPECT_EQ(calls.helps[0], std::make_pair(QStringLiteral("/opt/tessary/"), 3));
    EXPECT_EQ(calls.helps[1], std::make_pair(QStringLiteral("/opt/tessary/"), 11));
    ASSERT_EQ(calls.abouts.size(), 1u);
    EXPECT_EQ(calls.abouts[0], &owner);
}

TEST(MainWindowHooks, ScoresAreSavedOnceAtTheFirstCloseRequest) {
    ProgramState state = MakeState();
    Calls calls;
    const MainWindowHooks hooks = MakeMainWindowHooks(state, Fakes(calls));
    // The row is filled after the hooks are made. A save that reports 900 therefore saw the table
    // at close time.
    state.scoreTable[0] = {1, QStringLiteral("Ann"), 46000, 0.25, 900, QString()};
    hooks.CloseRequested();
    hooks.CloseRequested();
    ASSERT_EQ(calls.saves.size(), 1u);
    EXPECT_EQ(calls.saves[0].first,
              QStringLiteral("/home/player/.local/share/Quorvane Software/TVK/"));
    EXPECT_EQ(calls.saves[0].second, QStringLiteral("TVKSCR.DAT"));
    EXPECT_EQ(calls.scoreOfFirstRowSaved, 900);
}

// With the program's own score file: the first close request writes it, a
// second one leaves it alone.
TEST(MainWindowHooks, CloseRequestWritesTheRealScoreFileOnce) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ProgramState state = MakeState();
    state.scoreFolder = AppPathFrom(folder.path());
    state.scoreTable[0] = {1, QStringLiteral("Ann"), 46000, 0.25, 900, QString()};
    // These are the real services, so the score file is written into the temporary folder, which
    // is removed when the test ends.
    const MainWindowHooks hooks = MakeMainWindowHooks(state, SystemProgramServices());

    hooks.CloseRequested();
    QFile file(folder.filePath(QStringLiteral("TVKSCR.DAT")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    file.close();
    EXPECT_TRUE(written.contains("900"));

    // The table changes before the second close request. A file that is still unchanged shows that
    // the second request did not write.
    state.scoreTable[0].Point = 12345;
    hooks.CloseRequested();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), written);
}

}  // namespace
}  // namespace tessary
