// The real program's stores and start-up under Xvfb with a window manager,
// driven as the player drives it: damaged and foreign score files, a
// program folder and a runtime folder the player cannot write, a full disk
// under the options dialog, an oversized settings file, the window system
// the program asks for, and no display at all.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <ostream>

#include <QCryptographicHash>
#include <QStringEncoder>
#include <QSysInfo>
#include <algorithm>
#include <array>
#include <csignal>
#include <optional>

#include "app/single_instance.h"
#include "tests/support/other_user.h"
#include "tests/support/x_session.h"

namespace tessary::e2e {
namespace {

const QString kMainWindow = QStringLiteral("^Tessary$");
const QString kOptionsDialog = QStringLiteral("^オプション$");

// The window manager gives the game's windows frames, so sizes do not tell
// them apart; their window types do.
bool IsMainWindow(const Desktop& d, const QString& id) {
    return d.Property(id, "WM_NAME").contains("\"Tessary\"") &&
           d.Property(id, "_NET_WM_WINDOW_TYPE").contains("_NET_WM_WINDOW_TYPE_NORMAL");
}
bool IsMessageBox(const Desktop& d, const QString& id) {
    return d.Property(id, "WM_NAME").contains("\"Tessary\"") &&
           d.Property(id, "_NET_WM_WINDOW_TYPE").contains("_NET_WM_WINDOW_TYPE_DIALOG");
}

QByteArray Fixture(const char* name) {
    return ReadAll(QStringLiteral(TESSARY_SCORE_FIXTURES) + "/" + name);
}

// The unshare options that give a process a mount namespace of its own
// here (as root, or through a user namespace), or nothing.
std::optional<QStringList> PrivateMountOptions() {
    for (const QStringList& options : {QStringList{"-m"}, QStringList{"-r", "-m"}}) {
        const ToolResult probe = RunTool("unshare", options + QStringList{"true"},
                                         QProcessEnvironment::systemEnvironment());
        if (probe.ExitCode == 0) return options;
    }
    return std::nullopt;
}

// Makes run start the program with the folders read-only for it alone: bind
// mounts in a mount namespace of its own, which the rest of the machine
// never sees and which ends with the program. The program keeps its process
// id (unshare and the shell hand over with exec).
bool StartReadOnly(ProgramRun& run, const QStringList& folders) {
    const std::optional<QStringList> options = PrivateMountOptions();
    if (!options) return false;
    const QString script = QStringLiteral(
        "prog=$1; shift; for d; do "
        "mount --bind \"$d\" \"$d\" && mount -o remount,bind,ro \"$d\" || exit 97; "
        "done; exec \"$prog\"");
    QStringList args = *options;
    args << "sh"
         << "-c" << script << "sh" << run.Process().program() << folders;
    run.Process().setProgram("unshare");
    run.Process().setArguments(args);
    return run.Start();
}

class StoresOnX : public ::testing::Test {
  protected:
    void SetUp() override {
        const QString missing =
            MissingTool({"Xvfb", "openbox", "xdotool", "xwininfo", "xprop", "prlimit", "unshare"});
        if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString() << " is not installed";
        if (!QFile::exists(QStringLiteral(TESSARY_BIN_DIR) + "/tessary")) {
            GTEST_SKIP() << "the program is not built";
        }
        ASSERT_TRUE(StartManagedDisplay(x_, wm_)) << "no X server with openbox";
        ASSERT_TRUE(box_.Create());
        // The temporary folder too is the sandbox's own (the lock falls back there).
        ASSERT_TRUE(QDir().mkpath(TempDir()));
        QProcessEnvironment env = box_.Environment(x_.Display());
        env.insert("TMPDIR", TempDir());
        desktop_.emplace(env);
    }

    const Desktop& D() const { return *desktop_; }
    QString TempDir() const { return box_.Home() + "/tmp"; }
    QString UserScoreFile() const {
        return box_.Home() + "/.local/share/Quorvane Software/TVK/TVKSCR.DAT";
    }
    // The single-copy lock of this machine in the player's data folder.
    QString DataLock() const {
        return box_.Home() + "/.local/share/Quorvane Software/TVK/" +
               SingleInstanceLockName(QStringLiteral("tessary"), QSysInfo::machineHostName());
    }
    QStringList BinEntries() const {
        QStringList entries =
            QDir(box_.Bin()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        entries.sort();
        return entries;
    }

    // Waits for a window of the program that `is` picks; its id, or empty.
    QString WaitForWindowOf(ProgramRun& run, bool (*is)(const Desktop&, const QString&)) {
        QString id;
        WaitFor([&] {
            for (const QString& w : D().VisibleOf(run.Pid())) {
                if (is(D(), w)) id = w;
            }
            return !id.isEmpty();
        });
        return id;
    }
    QString WaitForMainWindow(ProgramRun& run) { return WaitForWindowOf(run, IsMainWindow); }
    QString WaitForMessageBox(ProgramRun& run) { return WaitForWindowOf(run, IsMessageBox); }

    // Waits for help viewers started from the sandbox; the ones found.
    std::vector<ProcessInfo> WaitForHelpViewers() const {
        std::vector<ProcessInfo> viewers;
        WaitFor([&] {
            viewers = ProcessesOf(box_.Bin("tvkhelp"));
            return !viewers.empty();
        });
        return viewers;
    }

    // Waits until the program's only window is a message box; its id, or
    // empty.
    QString WaitForOnlyMessageBox(ProgramRun& run) {
        QString box;
        WaitFor([&] {
            const QStringList windows = D().VisibleOf(run.Pid());
            if (windows.size() == 1 && IsMessageBox(D(), windows[0])) box = windows[0];
            return !box.isEmpty();
        });
        return box;
    }

    // Starts the program, which shows a message box and nothing else,
    // answers it and expects the program to end with status 1; output is
    // what it printed.
    void EndsAfterItsOnlyMessage(ProgramRun& run, QByteArray& output) {
        ASSERT_TRUE(run.Start());
        const QString box = WaitForOnlyMessageBox(run);
        ASSERT_FALSE(box.isEmpty()) << "no message box: " << run.Output().toStdString();
        D().Keys(box, {"Return"});
        ASSERT_TRUE(run.WaitEnded());
        EXPECT_EQ(run.ExitCode(), 1);
        output = run.Output();
    }

    void ExitThroughMenu(ProgramRun& run, const QString& mainId) {
        D().Keys(mainId, {"alt+g", "x"});
        ASSERT_TRUE(run.WaitEnded()) << "Alt+G, X did not end the program";
        EXPECT_FALSE(run.Crashed());
        EXPECT_EQ(run.ExitCode(), 0);
    }

    // Starts the program, waits for its window and ends it through the menu.
    void StartAndExit(ProgramRun& run, bool started) {
        ASSERT_TRUE(started);
        const QString main = WaitForMainWindow(run);
        ASSERT_FALSE(main.isEmpty()) << "no main window: " << run.Output().toStdString();
        ExitThroughMenu(run, main);
    }

    OwnXServer x_;
    Sandbox box_;
    OwnWindowManager wm_;
    std::optional<Desktop> desktop_;
};

// One record as the program writes it, with the name in code page 932.
QByteArray Record(int rank, int n, const QString& name) {
    QStringEncoder cp932("CP932");
    return QByteArray::number(rank) + ",\"" + QByteArray(cp932.encode(name)) + "\"," +
           QByteArray::number(36700 + n) + ",0.25," + QByteArray::number(1100 - 100 * n) + ",\"\"";
}

TEST_F(StoresOnX, EveryReadableResultOfADamagedFileSurvivesAStartAndAnExit) {
    // A byte order mark, every kind of line end, and damage of every kind
    // between seven good records.
    const std::vector<std::pair<int, QString>> good = {
        {1, QStringLiteral("山田一")}, {3, QStringLiteral("ﾀﾛｳ")}, {5, QStringLiteral("①～")},
        {7, QStringLiteral("P7")},     {9, QStringLiteral("P9")},  {11, QStringLiteral("P11")},
        {13, QStringLiteral("P13")}};
    QByteArray file = "\xEF\xBB\xBF" + Record(1, 1, good[0].second) + "\r";
    file += "2,\"P2\",36702,nan,900,\"\"\r\n";
    file += Record(3, 3, good[1].second) + "\n";
    file += QByteArray("4,\"P\0 4\",36704,0.25,700,\"\"\r\n", 28);
    file += Record(5, 5, good[2].second) + "\r\n";
    file += QByteArray(10 * 1000 * 1000, 'x') + "\r\n";
    file += Record(7, 7, good[3].second) + "\r";
    file += "8,\"P8\",36708\r\n";
    file += Record(9, 9, good[4].second) + "\r\n";
    file += "10,\"\x81\x7f\xff\",36710,0.25,100,\"\"\r\n";
    file += Record(11, 11, good[5].second) + "\r\n";
    file += "12,\"P12,36712,0.25,99999999999999999999,Perfect\r\n";
    file += Record(13, 13, good[6].second);
    ASSERT_TRUE(WriteAll(box_.ScoreFile(), file));

    ProgramRun run(box_, D().Env());
    StartAndExit(run, run.Start());

    QByteArray expected;
    for (int i = 0; i < static_cast<int>(good.size()); ++i) {
        expected += Record(i + 1, good[i].first, good[i].second) + "\r\n";
    }
    EXPECT_EQ(ReadAll(box_.ScoreFile()), expected) << "a readable result was lost";
    EXPECT_TRUE(ReadAll(box_.ScoreFile() + ".bak") == file) << "the damaged file was not kept";
}

// A damaged score file of 70 MB, more than the game ever reads: at the exit
// it is kept whole as the copy, under a file size limit of 1 MiB (so by its
// name, not copied), and the file holds the table again.
TEST_F(StoresOnX, SeventyMegabyteDamagedScoreFileIsKeptWholeAndTheTableSaved) {
    const QByteArray good = Record(1, 1, QStringLiteral("山田一")) + "\r\n";
    {
        QFile file(box_.ScoreFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(good), good.size());
        const QByteArray noise = QByteArray(999, '#') + '\n';
        for (int i = 0; i < 70 * 1000; ++i) ASSERT_EQ(file.write(noise), noise.size());
    }
    auto hashOf = [](const QString& path) {
        QFile file(path);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        return file.open(QIODevice::ReadOnly) && hash.addData(&file) ? hash.result() : QByteArray();
    };
    const QByteArray damaged = hashOf(box_.ScoreFile());
    const qint64 size = QFileInfo(box_.ScoreFile()).size();

    ProgramRun run(box_, D().Env());
    run.Process().setProgram("prlimit");
    run.Process().setArguments({"--fsize=1048576", box_.Program()});
    StartAndExit(run, run.Start());

    EXPECT_EQ(ReadAll(box_.ScoreFile()), good) << "the table was not saved";
    const QString bak = box_.ScoreFile() + ".bak";
    EXPECT_EQ(QFileInfo(bak).size(), size);
    EXPECT_EQ(hashOf(bak), damaged) << "the damaged file was not kept whole";
    QFile::remove(bak);
}

TEST_F(StoresOnX, Utf8ScoreFileFromAnEditorIsReadAndSavedAsCodePage932) {
    ASSERT_TRUE(WriteAll(box_.ScoreFile(), Fixture("utf8_bom_japanese.dat")));
    ProgramRun run(box_, D().Env());
    StartAndExit(run, run.Start());
    EXPECT_EQ(ReadAll(box_.ScoreFile()), Fixture("japanese.dat"));
    EXPECT_FALSE(QFile::exists(box_.ScoreFile() + ".bak")) << "a clean load needs no copy";
}

TEST_F(StoresOnX, ReadOnlyProgramFolderKeepsTheResultsInThePlayersDataFolder) {
    if (!PrivateMountOptions()) GTEST_SKIP() << "no mount namespace can be made here";
    const QByteArray rows = Fixture("japanese.dat");
    ASSERT_TRUE(WriteAll(box_.ScoreFile(), rows));
    const QStringList before = BinEntries();

    // The first run starts from the program folder's file and writes the
    // player's own at exit.
    {
        ProgramRun run(box_, D().Env());
        StartAndExit(run, StartReadOnly(run, {box_.Bin()}));
    }
    EXPECT_EQ(ReadAll(UserScoreFile()), rows);
    EXPECT_EQ(ReadAll(box_.ScoreFile()), rows);
    EXPECT_EQ(BinEntries(), before);

    // From then on the player's file is the one read: what the program
    // folder holds no longer matters.
    ASSERT_TRUE(WriteAll(box_.ScoreFile(), Fixture("twelve.dat")));
    {
        ProgramRun run(box_, D().Env());
        StartAndExit(run, StartReadOnly(run, {box_.Bin()}));
    }
    EXPECT_EQ(ReadAll(UserScoreFile()), rows);
}

TEST_F(StoresOnX, ReadOnlyRuntimeFolderStillStartsAndStillRefusesASecondCopy) {
    if (!PrivateMountOptions()) GTEST_SKIP() << "no mount namespace can be made here";
    ProgramRun first(box_, D().Env());
    ASSERT_TRUE(StartReadOnly(first, {box_.RuntimeDir()}));
    const QString main = WaitForMainWindow(first);
    ASSERT_FALSE(main.isEmpty()) << "the read-only runtime folder kept the program from starting: "
                                 << first.Output().toStdString();
    EXPECT_TRUE(QDir(box_.RuntimeDir()).isEmpty());
    EXPECT_TRUE(QFileInfo(DataLock()).isFile()) << "no lock in the player's data folder";

    ProgramRun second(box_, D().Env());
    ASSERT_TRUE(StartReadOnly(second, {box_.RuntimeDir()}));
    ASSERT_TRUE(second.WaitEnded()) << "the second copy kept running";
    EXPECT_FALSE(second.Crashed());
    EXPECT_EQ(second.ExitCode(), 0);
    EXPECT_TRUE(second.Output().isEmpty()) << second.Output().toStdString();
    EXPECT_EQ(D().Visible(kMainWindow), QStringList{main});

    ExitThroughMenu(first, main);
}

TEST_F(StoresOnX, OkOnAFullDiskShowsTheMessageKeepsTheDialogAndTheOldSettings) {
    const QByteArray old =
        "Windows Registry Editor Version 5.00\n\n"
        "[HKEY_CURRENT_USER\\Software\\Quorvane Software\\TVK\\Settings]\n"
        "\"Shake\"=hex:01,00\n\"ShakeValue\"=hex:05,00\n\"Action\"=hex:00,00\n";
    const QString folder = QFileInfo(box_.SettingsFile()).absolutePath();
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(WriteAll(box_.SettingsFile(), old));

    ProgramRun run(box_, D().Env());
    ASSERT_TRUE(run.Start());
    const QString main = WaitForMainWindow(run);
    ASSERT_FALSE(main.isEmpty());
    const QString pid = QString::number(run.Pid());
    // From now on the program cannot make a file of even one byte.
    ASSERT_EQ(RunTool("prlimit", {"--pid", pid, "--fsize=0:unlimited"}, D().Env()).ExitCode, 0);

    D().Keys(main, {"alt+g", "o"});
    const QString dialog = D().WaitForWindow(kOptionsDialog);
    ASSERT_FALSE(dialog.isEmpty());
    // The shake box has the focus: Space unchecks it, Enter is OK.
    D().Keys(dialog, {"space", "Return"});

    const QString message = WaitForMessageBox(run);
    ASSERT_FALSE(message.isEmpty()) << "no message about the failed save";
    EXPECT_EQ(D().Visible(kOptionsDialog), QStringList{dialog}) << "the dialog closed";
    EXPECT_EQ(ReadAll(box_.SettingsFile()), old);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"Settings.reg"});

    D().Keys(message, {"Return"});
    ASSERT_TRUE(WaitFor([&] { return !D().VisibleOf(run.Pid()).contains(message); }));
    EXPECT_EQ(D().Visible(kOptionsDialog), QStringList{dialog});

    // With room again, OK stores the new values and closes the dialog.
    ASSERT_EQ(RunTool("prlimit", {"--pid", pid, "--fsize=unlimited:unlimited"}, D().Env()).ExitCode,
              0);
    D().Keys(dialog, {"Return"});
    ASSERT_TRUE(D().WaitGone(kOptionsDialog)) << "OK did not close the dialog";
    const QByteArray stored = ReadAll(box_.SettingsFile());
    EXPECT_TRUE(stored.contains("\"Shake\"=hex:00,00\n")) << stored.toStdString();
    EXPECT_TRUE(stored.contains("\"ShakeValue\"=hex:05,00\n")) << stored.toStdString();
    ExitThroughMenu(run, main);
}

TEST_F(StoresOnX, SettingsFileOverOneMebibyteShowsTheReadFailureAndEnds) {
    QByteArray huge =
        "Windows Registry Editor Version 5.00\n\n"
        "[HKEY_CURRENT_USER\\Software\\Quorvane Software\\TVK\\Settings]\n";
    while (huge.size() <= 1024 * 1024) huge += "; " + QByteArray(77, '-') + "\n";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(box_.SettingsFile()).absolutePath()));
    ASSERT_TRUE(WriteAll(box_.SettingsFile(), huge));

    ProgramRun run(box_, D().Env());
    ASSERT_TRUE(run.Start());
    const QString box = WaitForOnlyMessageBox(run);
    ASSERT_FALSE(box.isEmpty()) << "no message box, or more windows than one";
    D().Keys(box, {"Return"});
    ASSERT_TRUE(run.WaitEnded()) << "OK did not end the program";
    EXPECT_FALSE(run.Crashed());
    EXPECT_NE(run.ExitCode(), 0);
    EXPECT_EQ(ReadAll(box_.SettingsFile()), huge);
    EXPECT_FALSE(QFile::exists(box_.ScoreFile()));
}

TEST_F(StoresOnX, WithoutAPlatformChosenTheProgramAsksForX11First) {
    QProcessEnvironment env = D().Env();
    env.remove("QT_QPA_PLATFORM");
    const Desktop desktop(env);
    ProgramRun run(box_, env);
    ASSERT_TRUE(run.Start());
    const QString main = WaitForMainWindow(run);
    ASSERT_FALSE(main.isEmpty()) << run.Output().toStdString();

    // The help viewer inherits what the program asked Qt for.
    desktop.Keys(main, {"alt+h", "c"});
    const std::vector<ProcessInfo> viewers = WaitForHelpViewers();
    ASSERT_FALSE(viewers.empty()) << "no help viewer";
    const QList<QByteArray> environment =
        ReadAll(QStringLiteral("/proc/%1/environ").arg(viewers[0].Pid)).split('\0');
    EXPECT_TRUE(environment.contains("QT_QPA_PLATFORM=xcb;wayland"));
    ::kill(static_cast<pid_t>(viewers[0].Pid), SIGTERM);
    ASSERT_TRUE(WaitFor([&] { return ProcessesOf(box_.Bin("tvkhelp")).empty(); }));
    ExitThroughMenu(run, main);
}

TEST_F(StoresOnX, ThePlayersPlatformChoiceIsKept) {
    // An X server is there, but the player asked for Wayland, which is not.
    QProcessEnvironment env = D().Env();
    env.insert("QT_QPA_PLATFORM", "wayland");
    env.remove("WAYLAND_DISPLAY");
    ProgramRun run(box_, env);
    ASSERT_TRUE(run.Start());
    QStringList windows;
    ASSERT_TRUE(WaitFor([&] {
        windows += D().VisibleOf(run.Pid());
        return run.Process().waitForFinished(50);
    })) << "the program found a window system it was not asked for";
    EXPECT_TRUE(windows.isEmpty());
    EXPECT_FALSE(!run.Crashed() && run.ExitCode() == 0);
    EXPECT_TRUE(run.Output().contains("wayland")) << run.Output().toStdString();
}

// No display the program can use: it says why and ends with status 1, not
// with an abort and a core dump.
struct NoDisplayCase {
    const char* Name;
    std::optional<QString> Display;   // nothing: unset
    std::optional<QString> Platform;  // nothing: unset
    const char* Reason;               // what the output must hold
};

void PrintTo(const NoDisplayCase& c, std::ostream* out) {
    *out << c.Name;
}

class WithoutADisplay : public StoresOnX, public ::testing::WithParamInterface<NoDisplayCase> {};

TEST_P(WithoutADisplay, TheProgramSaysWhyAndEndsWithStatusOne) {
    const NoDisplayCase& c = GetParam();
    QProcessEnvironment env = D().Env();
    env.remove("WAYLAND_DISPLAY");
    env.remove("DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    if (c.Display) env.insert("DISPLAY", *c.Display);
    if (c.Platform) env.insert("QT_QPA_PLATFORM", *c.Platform);
    ProgramRun run(box_, env);
    ASSERT_TRUE(run.Start());
    ASSERT_TRUE(run.WaitEnded());
    EXPECT_FALSE(run.Crashed()) << "the program aborted";
    EXPECT_EQ(run.ExitCode(), 1);
    const QByteArray output = run.Output();
    EXPECT_TRUE(output.contains(c.Reason)) << output.toStdString();
    // Nothing was read or written.
    EXPECT_FALSE(QFile::exists(box_.SettingsFile()));
    EXPECT_FALSE(QFile::exists(box_.ScoreFile()));
}

INSTANTIATE_TEST_SUITE_P(
    Displays, WithoutADisplay,
    ::testing::Values(
        NoDisplayCase{"Unset", std::nullopt, std::nullopt, "could not connect to display"},
        NoDisplayCase{"Wrong", QStringLiteral(":987"), std::nullopt,
                      "could not connect to display :987"},
        NoDisplayCase{"MissingPlatformPlugin", std::nullopt, QStringLiteral("nosuchplatform"),
                      "Could not find the Qt platform plugin \"nosuchplatform\""}),
    [](const ::testing::TestParamInfo<NoDisplayCase>& info) {
        return std::string(info.param.Name);
    });

// Without HOME the home folder comes from the user database, and relative
// XDG folders are ignored: nothing is written below the current folder.
TEST_F(StoresOnX, RelativeDataHomeIsIgnored) {
    // A program folder others may write: the scores go to the player's.
    ASSERT_EQ(::chmod(QFile::encodeName(box_.Bin()).constData(), 01777), 0);
    QProcessEnvironment env = D().Env();
    env.insert("XDG_DATA_HOME", "reldata");
    ProgramRun run(box_, env);
    StartAndExit(run, run.Start());
    EXPECT_FALSE(QFileInfo::exists(box_.Home() + "/reldata")) << "written below the current folder";
    EXPECT_TRUE(QFileInfo(UserScoreFile()).isFile()) << "no score file in the data home";
    EXPECT_FALSE(QFileInfo::exists(box_.ScoreFile())) << "saved in a folder others may write";
}

// Where the settings cannot be had at all (no HOME, and the user database
// names a home that does not exist), the message comes as before, and
// standard error says which file and why.
TEST_F(StoresOnX, SettingsThatCannotBeOpenedAreNamedOnStandardError) {
    if (!test::CanActAsOtherUsers()) GTEST_SKIP() << "needs root and setpriv";
    QProcessEnvironment env = D().Env();
    env.remove("HOME");
    env.remove("XDG_CONFIG_HOME");
    env.remove("XDG_DATA_HOME");
    env.remove("XDG_RUNTIME_DIR");
    ASSERT_TRUE(test::OpenToEveryone(box_.Home(), false));
    ProgramRun run(box_, env);
    run.Process().setProgram("setpriv");
    run.Process().setArguments(test::AsUser(test::kPlayerUid, box_.Program()));
    QByteArray output;
    EndsAfterItsOnlyMessage(run, output);
    if (HasFatalFailure()) return;
    const passwd* player = ::getpwuid(test::kPlayerUid);
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(output.contains(
        "tessary: the settings cannot be opened: " + QByteArray(player->pw_dir) + "/.config"))
        << output.toStdString();
}

// The names in the folder with the path `folder` (bytes), as bytes.
QList<QByteArray> NamesIn(const QByteArray& folder) {
    QList<QByteArray> names;
    DIR* dir = ::opendir(folder.constData());
    if (dir == nullptr) return names;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..") names.append(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

// "ホーム" and "ゲーム" in EUC-JP: folder names that are not UTF-8.
const QByteArray kEucJpHome = "\xa5\xdb\xa1\xbc\xa5\xe0";
const QByteArray kEucJpGame = "\xa5\xb2\xa1\xbc\xa5\xe0";

// Empties the sandbox's folder at the end of a test: Qt, which removes it,
// cannot name what is in a folder whose name is not UTF-8.
class EmptiedAtTheEnd {
  public:
    explicit EmptiedAtTheEnd(QString folder) : folder_(std::move(folder)) {}
    ~EmptiedAtTheEnd() {
        QProcess::execute("/bin/sh", {"-c", "rm -rf -- \"$1\"/*", "sh", folder_});
    }
    EmptiedAtTheEnd(const EmptiedAtTheEnd&) = delete;
    EmptiedAtTheEnd& operator=(const EmptiedAtTheEnd&) = delete;

  private:
    QString folder_;
};

// A HOME named in EUC-JP: the game makes no folder of another name in its
// place and keeps nothing anywhere; it says why and ends.
TEST_F(StoresOnX, AHomeNamedInEucJpIsRefusedWithAMessage) {
    const QByteArray home = QFile::encodeName(box_.Home()) + "/" + kEucJpHome;
    const EmptiedAtTheEnd cleanUp(box_.Home());
    ASSERT_EQ(::mkdir(home.constData(), 0700), 0);
    const QList<QByteArray> before = NamesIn(QFile::encodeName(box_.Home()));

    // The environment holds the bytes as they are; QProcess would write text.
    ProgramRun run(box_, D().Env());
    run.Process().setProgram("/bin/sh");
    run.Process().setArguments(
        {"-c",
         "HOME=$(printf '%s/\\245\\333\\241\\274\\245\\340' \"$1\") && export HOME && "
         "unset XDG_CONFIG_HOME XDG_DATA_HOME && exec \"$2\"",
         "sh", box_.Home(), box_.Program()});
    QByteArray output;
    EndsAfterItsOnlyMessage(run, output);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(output.contains("HOME names the folder") &&
                output.contains("\\xA5\\xDB\\xA1\\xBC\\xA5\\xE0"))
        << output.toStdString();
    EXPECT_EQ(NamesIn(QFile::encodeName(box_.Home())), before)
        << "a folder was made beside the home folder";
    EXPECT_TRUE(NamesIn(home).isEmpty()) << "something was kept in the home";
    EXPECT_FALSE(QFileInfo::exists(box_.ScoreFile()));
}

// The program in a folder named in EUC-JP: it runs, the help command says
// that it cannot find the help instead of starting a viewer elsewhere (at
// /tvkhelp, say), and the scores go to the player's own folder.
TEST_F(StoresOnX, AProgramFolderNamedInEucJpIsNeverTakenForAnother) {
    const QByteArray folder = QFile::encodeName(box_.Home()) + "/" + kEucJpGame;
    const EmptiedAtTheEnd cleanUp(box_.Home());
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    for (const char* file : {"tessary", "tvkhelp", "tvk.hlp"}) {
        QFile from(box_.Bin(QString::fromLatin1(file)));
        ASSERT_TRUE(from.open(QIODevice::ReadOnly));
        const QByteArray bytes = from.readAll();
        const int fd = ::open((folder + "/" + file).constData(), O_WRONLY | O_CREAT | O_EXCL, 0755);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, bytes.constData(), static_cast<size_t>(bytes.size())), bytes.size());
        ::close(fd);
    }
    ProgramRun run(box_, D().Env());
    run.Process().setProgram("/bin/sh");
    run.Process().setArguments({"-c",
                                "exec \"$1/$(printf '\\245\\262\\241\\274\\245\\340')/tessary\"",
                                "sh", box_.Home()});
    ASSERT_TRUE(run.Start());
    const QString main = WaitForMainWindow(run);
    ASSERT_FALSE(main.isEmpty()) << "no main window: " << run.Output().toStdString();

    D().Keys(main, {"alt+h", "c"});
    const QString message = WaitForMessageBox(run);
    ASSERT_FALSE(message.isEmpty()) << "the help command said nothing";
    const QString viewer = QFile::decodeName(folder + "/tvkhelp");
    EXPECT_TRUE(ProcessesOf(viewer).empty() && ProcessesOf("/tvkhelp").empty())
        << "a help viewer was started";
    D().Keys(message, {"Return"});
    ASSERT_TRUE(WaitFor([&] { return !D().VisibleOf(run.Pid()).contains(message); }));
    ExitThroughMenu(run, main);

    EXPECT_TRUE(QFileInfo(UserScoreFile()).isFile()) << "the scores were not kept";
    EXPECT_EQ(NamesIn(folder), (QList<QByteArray>{"tessary", "tvk.hlp", "tvkhelp"}));
    EXPECT_TRUE(run.Output().contains("the program's folder")) << run.Output().toStdString();
}

// A shared install: a program folder other users may write, group-writable,
// sticky and setgid, where a stranger has left something in place of the
// score file or its copy. The player's game reads what is a regular file,
// writes nothing there and nothing through a link, never hangs, and keeps
// the results in the player's own folder.
struct Plant {
    const char* Name;
    // Run by the stranger in the program folder ($P is the player's home),
    // before the game starts and once its window is up.
    const char* Before;
    const char* Later;
    // The stranger's link that must stay in place, or "".
    const char* Link;
};

void PrintTo(const Plant& c, std::ostream* out) {
    *out << c.Name;
}

const Plant kPlants[] = {
    {"CopyLinkedToThePlayersFile",
     "printf '1,\"X\",36707,oops,1,\"\"\\r\\n' > TVKSCR.DAT && ln -s \"$P/.bashrc\" TVKSCR.DAT.bak",
     "", "TVKSCR.DAT.bak"},
    {"CopyLinkedToAFileNotYetThere",
     "printf 'garbage\\r\\n' > TVKSCR.DAT && ln -s \"$P/.ssh/authorized_keys\" TVKSCR.DAT.bak", "",
     "TVKSCR.DAT.bak"},
    {"ScoreFileLinkedToThePlayersFile", "ln -s \"$P/.bashrc\" TVKSCR.DAT", "", "TVKSCR.DAT"},
    {"ScoreFileSwappedForAFifo", "printf 'garbage\\r\\n' > TVKSCR.DAT",
     "rm TVKSCR.DAT && mkfifo -m 666 TVKSCR.DAT", ""},
    {"ScoreFileSwappedForALinkToDevZero", "printf 'garbage\\r\\n' > TVKSCR.DAT",
     "rm TVKSCR.DAT && ln -s /dev/zero TVKSCR.DAT", "TVKSCR.DAT"},
};

class SharedProgramFolder : public StoresOnX, public ::testing::WithParamInterface<Plant> {};

TEST_P(SharedProgramFolder, NothingIsWrittenThereOrThroughALink) {
    if (!test::CanActAsOtherUsers()) GTEST_SKIP() << "needs root and setpriv";
    const Plant& plant = GetParam();
    const QString home = box_.Home();
    const QByteArray bashrc = "# the player's own\n";
    ASSERT_TRUE(WriteAll(home + "/.bashrc", bashrc));
    ASSERT_TRUE(QDir().mkpath(home + "/.ssh"));
    const QByteArray player = QByteArray::number(test::kPlayerUid);
    ASSERT_EQ(RunTool("chown", {"-R", player + ":" + player, home}, D().Env()).ExitCode, 0);
    // Every user may pass through the home to the program folder.
    ASSERT_TRUE(test::OpenToEveryone(home, false));
    ASSERT_EQ(
        RunTool("chown", {"root:" + QString::number(test::kStrangerUid), box_.Bin()}, D().Env())
            .ExitCode,
        0);
    ASSERT_EQ(::chmod(QFile::encodeName(box_.Bin()).constData(), 03775), 0);

    // What the stranger makes is group-writable, as in the install's group.
    auto plantNow = [&](const char* script) {
        if (*script == '\0') return;
        QProcess stranger;
        stranger.setWorkingDirectory(box_.Bin());
        QProcessEnvironment strangerEnv;
        strangerEnv.insert("P", home);
        strangerEnv.insert("PATH", "/usr/bin:/bin");
        stranger.setProcessEnvironment(strangerEnv);
        stranger.start("setpriv", test::AsUser(test::kStrangerUid, "/bin/sh",
                                               {"-c", QStringLiteral("umask 002; ") +
                                                          QString::fromUtf8(script)}));
        ASSERT_TRUE(stranger.waitForFinished(kToolTimeoutMs));
        ASSERT_EQ(stranger.exitCode(), 0) << stranger.readAllStandardError().toStdString();
    };
    plantNow(plant.Before);
    if (HasFatalFailure()) return;

    // The player belongs to the install's group and may write the folder.
    ProgramRun run(box_, D().Env());
    run.Process().setProgram("setpriv");
    run.Process().setArguments(
        test::AsMember(test::kPlayerUid, test::kStrangerUid, box_.Program()));
    ASSERT_TRUE(run.Start());
    const QString main = WaitForMainWindow(run);
    ASSERT_FALSE(main.isEmpty()) << "no main window: " << run.Output().toStdString();
    plantNow(plant.Later);
    if (HasFatalFailure()) return;
    const QStringList planted = BinEntries();
    ExitThroughMenu(run, main);

    EXPECT_EQ(ReadAll(home + "/.bashrc"), bashrc) << "the player's file was written";
    EXPECT_FALSE(QFileInfo::exists(home + "/.ssh/authorized_keys"))
        << "a file was made through the link";
    EXPECT_EQ(BinEntries(), planted) << "the program folder was changed";
    if (*plant.Link != '\0') {
        EXPECT_TRUE(QFileInfo(box_.Bin(plant.Link)).isSymLink())
            << "the stranger's link was replaced";
    }
    const QFileInfo own(UserScoreFile());
    EXPECT_TRUE(own.isFile()) << "the results were not kept in the player's folder";
    EXPECT_EQ(own.ownerId(), test::kPlayerUid);
    EXPECT_EQ(own.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0)
        << "others may read the player's scores";
    const QByteArray output = run.Output();
    EXPECT_TRUE(output.contains("other users may write this folder; the scores are saved in"))
        << output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Plants, SharedProgramFolder, ::testing::ValuesIn(kPlants),
                         [](const ::testing::TestParamInfo<Plant>& info) {
                             return std::string(info.param.Name);
                         });

// Without a runtime folder the game falls back on the shared temporary
// folder. A stranger who made the player's folder there first and listens
// under the help viewer's name gets nothing: the folder is not the player's,
// so the game uses no channel there, and its help request starts a viewer
// of its own.
TEST_F(StoresOnX, AStrangersFolderInTheTemporaryFolderGetsNoHelpRequest) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can act as another user here";
    ASSERT_TRUE(test::OpenToEveryone(box_.Home(), false));
    ASSERT_EQ(::chmod(QFile::encodeName(TempDir()).constData(), 01777), 0);
    const QString planted = QStringLiteral("%1/tessary-%2").arg(TempDir()).arg(::geteuid());
    const QByteArray hash =
        QCryptographicHash::hash(QFileInfo(box_.Bin("tvk.hlp")).canonicalFilePath().toUtf8(),
                                 QCryptographicHash::Sha256)
            .left(8)
            .toHex();
    // The viewer's name in the stranger's folder, and the name beside it in
    // the temporary folder itself, where a channel without a folder of its
    // own would lie.
    const std::array<QByteArray, 2> socketPaths = {
        QFile::encodeName(planted + "/tvkhelp-" + hash + ".socket"),
        QFile::encodeName(QStringLiteral("%1/tvkhelp-%2-%3.socket")
                              .arg(TempDir(), QString::fromLatin1(hash))
                              .arg(::geteuid()))};

    // The stranger: makes the folder, listens, and reports what reached it.
    int ready[2];
    int report[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(report), 0);
    const pid_t stranger = ::fork();
    if (stranger == 0) {
        if (::setgid(test::kStrangerUid) != 0 || ::setuid(test::kStrangerUid) != 0) ::_exit(2);
        ::mkdir(QFile::encodeName(planted).constData(), 0777);
        ::chmod(QFile::encodeName(planted).constData(), 0777);
        // Qt's own default runtime folder for root, taken first, so that
        // Qt refuses it too.
        ::mkdir(QFile::encodeName(TempDir() + "/runtime-root").constData(), 0700);
        std::array<pollfd, 2> entries{};
        bool listening = true;
        for (size_t i = 0; i < socketPaths.size(); ++i) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::copy(socketPaths[i].begin(), socketPaths[i].end(), address.sun_path);
            listening = listening &&
                        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                        ::chmod(socketPaths[i].constData(), 0777) == 0 && ::listen(fd, 4) == 0;
            entries[i] = {fd, POLLIN, 0};
        }
        [[maybe_unused]] ssize_t n = ::write(ready[1], listening ? "y" : "n", 1);
        if (listening && ::poll(entries.data(), entries.size(), 8000) > 0) {
            n = ::write(report[1], "connected", 9);
        }
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(report[1]);
    char answer = 0;
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(answer, 'y');

    QProcessEnvironment env = D().Env();
    env.remove("XDG_RUNTIME_DIR");
    const Desktop desktop(env);
    ProgramRun run(box_, env);
    ASSERT_TRUE(run.Start());
    const QString main = WaitForMainWindow(run);
    ASSERT_FALSE(main.isEmpty()) << run.Output().toStdString();
    desktop.Keys(main, {"alt+h", "c"});
    const std::vector<ProcessInfo> viewers = WaitForHelpViewers();
    EXPECT_FALSE(viewers.empty()) << "the help request started no viewer";
    for (const ProcessInfo& viewer : viewers) ::kill(static_cast<pid_t>(viewer.Pid), SIGTERM);
    ExitThroughMenu(run, main);

    ::kill(stranger, SIGTERM);
    ::waitpid(stranger, nullptr, 0);
    QByteArray reached;
    char buffer[16];
    ssize_t n = 0;
    while ((n = ::read(report[0], buffer, sizeof(buffer))) > 0) reached.append(buffer, n);
    ::close(report[0]);
    EXPECT_TRUE(reached.isEmpty()) << "the stranger's socket was reached";
    EXPECT_EQ(QFileInfo(planted).ownerId(), test::kStrangerUid);
}

}  // namespace
}  // namespace tessary::e2e
