// The installed game as a player starts it: the package's files unpacked
// into a scratch root, the menu entry's Exec looked up on the search path,
// on an X server of the test's own with a window manager; the help viewer
// opened from the game's menu; the game closed from its frame. The tests run
// as root, for whom the program folder is writable: the package's game
// writes its scores in the player's folder all the same.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>

#include "tests/support/x_session.h"

#include <signal.h>
#include <sys/stat.h>

namespace tessary::e2e {
namespace {

const QString kRoot = QStringLiteral(PACKAGE_ROOT);
const QString kDesktopFile =
    kRoot + QStringLiteral("/usr/share/applications/com.quorvane.Tessary.desktop");
const QString kProgramFolder = kRoot + QStringLiteral("/usr/lib/games/tessary");
const QString kHelpDesktopFile =
    kRoot + QStringLiteral("/usr/share/applications/com.quorvane.Tessary.Help.desktop");
// A score table in the program folder, as an older install may have left:
// the player's own table starts from it.
const QByteArray kProgramFolderScores("1,\"Start\",36707,0.5,900,\"\"\r\n");
const QString kMainWindow = QStringLiteral("^Tessary$");
constexpr QRgb kTableGreen = qRgb(0, 128, 0);

// The value of a key in a group of a desktop file, by default its
// [Desktop Entry].
QString DesktopValue(const QString& file, const QString& key,
                     const QString& group = QStringLiteral("Desktop Entry")) {
    bool inEntry = false;
    for (const QByteArray& raw : ReadAll(file).split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith('[')) {
            inEntry = line == '[' + group + ']';
        } else if (inEntry && line.startsWith(key + '=')) {
            return line.mid(key.size() + 1);
        }
    }
    return {};
}

// The inode of a file, 0 when there is none.
ino_t InodeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// Canonical form of a path, for comparing with what /proc shows.
QString Canonical(const QString& path) {
    return QFileInfo(path).canonicalFilePath();
}

// openbox on the display, ready once it has put up its check window.
class WindowManager {
  public:
    ~WindowManager() {
        if (wm_.state() != QProcess::NotRunning) {
            wm_.terminate();
            if (!wm_.waitForFinished(3000)) {
                wm_.kill();
                wm_.waitForFinished();
            }
        }
    }
    bool Start(const QProcessEnvironment& env) {
        wm_.setProcessEnvironment(env);
        wm_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        if (!wm_.waitForStarted(kToolTimeoutMs)) return false;
        return WaitFor([&] {
            return RunTool("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}, env)
                .Out.contains(QStringLiteral("window id"));
        });
    }

  private:
    QProcess wm_;
};

class PackagedGame : public ::testing::Test {
  protected:
    void SetUp() override {
        const QString missing =
            MissingTool({"Xvfb", "openbox", "xdotool", "xwininfo", "xprop", "import"});
        if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString() << " is not installed";
        ASSERT_TRUE(QFile::exists(kDesktopFile))
            << "the package is not unpacked in " << kRoot.toStdString();
        ASSERT_TRUE(home_.isValid());
        for (const char* sub : {"config", "data", "run"})
            ASSERT_TRUE(QDir(home_.path()).mkpath(sub));
        QFile::setPermissions(home_.filePath("run"), QFileDevice::ReadOwner |
                                                         QFileDevice::WriteOwner |
                                                         QFileDevice::ExeOwner);
        ASSERT_TRUE(x_.Start());

        // A desktop session's environment: the package's folders on the
        // search path, no platform chosen for Qt.
        env_ = QProcessEnvironment::systemEnvironment();
        env_.remove("QT_QPA_PLATFORM");
        env_.remove("WAYLAND_DISPLAY");
        env_.insert("DISPLAY", x_.Display());
        env_.insert("HOME", home_.path());
        env_.insert("XDG_CONFIG_HOME", home_.filePath("config"));
        env_.insert("XDG_DATA_HOME", home_.filePath("data"));
        env_.insert("XDG_RUNTIME_DIR", home_.filePath("run"));
        env_.insert("PATH", SearchPath().join(':') + ':' + env_.value("PATH"));
        ASSERT_TRUE(wm_.Start(env_)) << "openbox did not start";
        desktop_.emplace(env_);
    }

    static QStringList SearchPath() {
        return {kRoot + "/usr/local/bin", kRoot + "/usr/bin", kRoot + "/usr/games"};
    }

    const Desktop& D() const { return *desktop_; }

    // Starts the program as the desktop does, from the player's home, and
    // waits for its main window: its id, or empty (with what the program
    // said in `said`) when none shows.
    QString StartFromEntry(QProcess& game, const QString& program, const QStringList& arguments,
                           std::string& said) {
        game.setProcessEnvironment(env_);
        game.setWorkingDirectory(home_.path());
        game.start(program, arguments);
        const QString main =
            game.waitForStarted(kToolTimeoutMs) ? D().WaitForWindow(kMainWindow) : QString();
        if (main.isEmpty()) {
            said = (game.readAllStandardOutput() + game.readAllStandardError()).toStdString();
        }
        return main;
    }

    QTemporaryDir home_;
    OwnXServer x_;
    QProcessEnvironment env_;
    WindowManager wm_;
    std::optional<Desktop> desktop_;
};

TEST_F(PackagedGame, StartsFromItsMenuEntryFindsItsHelpAndSavesAtClose) {
    // The menu entry's command, looked up by name as a desktop does.
    const QStringList command = QProcess::splitCommand(DesktopValue(kDesktopFile, "Exec"));
    ASSERT_FALSE(command.isEmpty()) << "the menu entry has no Exec";
    for (const QString& part : command) EXPECT_FALSE(part.startsWith('%')) << "field code in Exec";
    const QString program = QStandardPaths::findExecutable(command.first(), SearchPath());
    ASSERT_EQ(program, kRoot + "/usr/games/tessary") << "Exec does not name the installed game";

    const QString inProgramFolder = kProgramFolder + "/TVKSCR.DAT";
    const QString inDataHome = home_.filePath("data/Quorvane Software/TVK/TVKSCR.DAT");
    ASSERT_TRUE(QFileInfo(kProgramFolder).isWritable())
        << "the test needs a writable program folder";
    {
        QFile seed(inProgramFolder);
        ASSERT_TRUE(seed.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(seed.write(kProgramFolderScores), kProgramFolderScores.size());
    }
    // A save replaces the file by renaming a new one over it: another inode.
    const ino_t seededInode = InodeOf(inProgramFolder);
    ASSERT_NE(seededInode, ino_t{0});
    const QStringList programFolderBefore =
        QDir(kProgramFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    QProcess game;
    std::string said;
    const QString main = StartFromEntry(game, program, command.mid(1), said);
    ASSERT_FALSE(main.isEmpty()) << "no main window; the program said:\n" << said;
    EXPECT_TRUE(D().VisibleOf(game.processId()).contains(main));

    // The link led to the game in its program folder.
    EXPECT_EQ(Canonical(QStringLiteral("/proc/%1/exe").arg(game.processId())),
              Canonical(kProgramFolder + "/tessary"));
    // The window belongs to the menu entry (StartupWMClass) and the window
    // manager framed it.
    const QString wmClass = DesktopValue(kDesktopFile, "StartupWMClass");
    EXPECT_FALSE(wmClass.isEmpty());
    EXPECT_TRUE(D().Property(main, "WM_CLASS").contains('"' + wmClass + '"'))
        << D().Property(main, "WM_CLASS").toStdString();
    EXPECT_TRUE(WaitFor([&] {
        return D().Property(main, "_NET_FRAME_EXTENTS").contains(QStringLiteral(" = "));
    })) << "the window manager did not frame the window";
    EXPECT_TRUE(D().Property(main, "_NET_WM_ICON").contains(QStringLiteral(" = ")))
        << "the window shows no icon";

    // The table is painted: most of the window's inside is the green felt.
    const QRect window = D().Geometry(main);
    ASSERT_TRUE(window.isValid());
    double green = 0;
    ASSERT_TRUE(WaitFor([&] {
        const QImage shot = D().Screenshot(home_.filePath("screen.png"));
        if (shot.isNull()) return false;
        qint64 count = 0;
        const QRect inside = window.intersected(shot.rect());
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x) {
                if ((shot.pixel(x, y) & 0xffffff) == (kTableGreen & 0xffffff)) ++count;
            }
        }
        green = double(count) / (double(inside.width()) * inside.height());
        return green > 0.4;
    })) << "green share of the window: "
        << green;

    // Help from the game's menu: the viewer and the help file are found
    // beside the installed game.
    D().Keys(main, {"alt+h", "c"});
    const QString viewer = Canonical(kProgramFolder + "/tvkhelp");
    std::vector<ProcessInfo> found;
    ASSERT_TRUE(WaitFor([&] {
        found = ProcessesOf(viewer);
        return !found.empty();
    })) << "no help viewer was started";
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Arguments,
              (QStringList{Canonical(kProgramFolder + "/tvk.hlp"), QStringLiteral("3")}));
    QString help;
    ASSERT_TRUE(WaitFor([&] {
        const QStringList ids = D().VisibleOf(found[0].Pid);
        if (!ids.isEmpty()) help = ids.first();
        return !help.isEmpty();
    })) << "the help viewer shows no window";
    // The viewer's own window, not a message that it found no help file.
    EXPECT_GT(D().Geometry(help).width(), 500);
    // Its windows belong to its own (hidden) menu entry.
    const QString helpClass = DesktopValue(kHelpDesktopFile, "StartupWMClass");
    EXPECT_FALSE(helpClass.isEmpty());
    EXPECT_TRUE(D().Property(help, "WM_CLASS").contains('"' + helpClass + '"'))
        << D().Property(help, "WM_CLASS").toStdString();
    ::kill(static_cast<pid_t>(found[0].Pid), SIGTERM);
    EXPECT_TRUE(WaitFor([&] { return ProcessesOf(viewer).empty(); }));

    // Closed from its frame, the game writes the score table and ends.
    ASSERT_TRUE(D().SendCloseRequest(main));
    ASSERT_TRUE(game.waitForFinished(kWindowTimeoutMs)) << "the game did not end";
    EXPECT_EQ(game.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(game.exitCode(), 0);
    // The table went to the player's folder, starting from the program
    // folder's; the program folder is as it was.
    EXPECT_TRUE(ReadAll(inDataHome).contains("\"Start\""))
        << "the player's score file holds: " << ReadAll(inDataHome).toStdString();
    EXPECT_EQ(ReadAll(inProgramFolder), kProgramFolderScores);
    EXPECT_EQ(InodeOf(inProgramFolder), seededInode) << "the program folder's file was replaced";
    EXPECT_EQ(
        QDir(kProgramFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        programFolderBefore);
    QFile::remove(inProgramFolder);
}

// The menu entry's action, as a launcher offers it on a right click: the
// installed game, dealing only games that can be cleared. Chosen again while
// the game runs, it brings the running game back and ends.
TEST_F(PackagedGame, ItsActionStartsTheGameAndBringsItBackWhenChosenAgain) {
    ASSERT_EQ(DesktopValue(kDesktopFile, "Actions"), QStringLiteral("clearable;"));
    const QStringList command = QProcess::splitCommand(
        DesktopValue(kDesktopFile, "Exec", QStringLiteral("Desktop Action clearable")));
    ASSERT_EQ(command, (QStringList{"tessary", "--clearable"}));
    const QString program = QStandardPaths::findExecutable(command.first(), SearchPath());
    ASSERT_EQ(program, kRoot + "/usr/games/tessary") << "Exec does not name the installed game";

    QProcess game;
    std::string said;
    const QString main = StartFromEntry(game, program, command.mid(1), said);
    ASSERT_FALSE(main.isEmpty()) << "no main window; the program said:\n" << said;
    EXPECT_TRUE(D().VisibleOf(game.processId()).contains(main));

    QProcess again;
    again.setProcessEnvironment(env_);
    again.setWorkingDirectory(home_.path());
    again.start(program, command.mid(1));
    ASSERT_TRUE(again.waitForFinished(kWindowTimeoutMs)) << "the second start kept running";
    EXPECT_EQ(again.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(again.exitCode(), 0);
    EXPECT_EQ(D().Visible(kMainWindow), QStringList{main}) << "not exactly one main window";

    ASSERT_TRUE(D().SendCloseRequest(main));
    ASSERT_TRUE(game.waitForFinished(kWindowTimeoutMs)) << "the game did not end";
    EXPECT_EQ(game.exitCode(), 0);
}

}  // namespace
}  // namespace tessary::e2e
