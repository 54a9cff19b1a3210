/*
 * Tests ShowHelp, which turns the program folder and a help file name into absolute paths for the
 * help file and its viewer "tvkhelp". It then either hands the command to a running viewer through
 * Reach, starts the viewer through Launch, or reports the problem through Message. FakeSystem
 * supplies HelpServices whose Launch and Message only record their calls, and single tests set
 * Reach on their own copy. The file also checks the layout of ViewerStartFailureText and the real
 * launcher from SystemHelpServices, and CurrentFolderGuard puts the current folder back after a
 * test changes it.
 */
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <utility>
#include <vector>

#include "app/app_paths.h"
#include "app/help.h"

namespace tessary {
namespace {

// One call the launcher received: the viewer program and its argument list.
struct Launch {
    QString program;
    QStringList arguments;
};

// One message ShowHelp asked to show, with the widget it passed as owner.
struct Message {
    QWidget* owner;
    QMessageBox::Icon icon;
    QString title;
    QString text;
};

// Records what ShowHelp asks of the system; the launcher fails on request.
struct FakeSystem {
    std::vector<Launch> launches;
    std::vector<Message> messages;
    // When true, Launch records the call, copies launchError into the caller's error string and
    // returns false.
    bool launchFails = false;
    QString launchError;

    // The lambdas capture this, so the FakeSystem must outlive every copy of the returned
    // services. Reach is not set here; tests that need it assign it on their copy.
    HelpServices Services() {
        HelpServices services;
        services.Launch = [this](const QString& program, const QStringList& arguments,
                                 QString& error) {
            launches.push_back({program, arguments});
            // The error string is written only on failure, so a successful launch leaves the
            // caller's string as it was.
            if (launchFails) error = launchError;
            return !launchFails;
        };
        services.Message = [this](QWidget* owner, QMessageBox::Icon icon, const QString& title,
                                  const QString& text) {
            messages.push_back({owner, icon, title, text});
        };
        return services;
    }
};

// The ordinary help file name, which the tests expect to be joined to the folder as "tvk.hlp".
const QString kHelpName = QString::fromUtf8(HelpFileName);

// Puts the current folder back after a test moved it.
class CurrentFolderGuard {
  public:
    // The folder is saved on construction and restored on destruction, so an ASSERT that leaves
    // the test early still restores it.
    CurrentFolderGuard() : saved_(QDir::currentPath()) {}
    ~CurrentFolderGuard() { QDir::setCurrent(saved_); }

  private:
    QString saved_;
};

TEST(ShowHelp, BothCommandsHandTheSameAbsolutePathWhateverTheCurrentFolder) {
    // The guard comes first so its destructor runs after every setCurrent below.
    CurrentFolderGuard guard;
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    // Both expected paths start from the application's folder, so they must not change when the
    // current folder does.
    const QString expectedFile =
        QCoreApplication::applicationDirPath() + QStringLiteral("/tvk.hlp");
    const QString expectedViewer =
        QCoreApplication::applicationDirPath() + QStringLiteral("/tvkhelp");

    FakeSystem system;
    // Three different current folders, each with a contents call then a finder call, give six
    // launches. The even indexes are therefore contents and the odd ones finder.
    for (const QString& folder : {QDir::rootPath(), elsewhere.path(), QDir::homePath()}) {
        ASSERT_TRUE(QDir::setCurrent(folder));
        ShowHelp(nullptr, AppPath(), HelpContents, kHelpName, system.Services());
        ShowHelp(nullptr, AppPath(), HelpFinder, kHelpName, system.Services());
    }

    ASSERT_EQ(system.launches.size(), 6u);
    // No message at all: each of the six calls found its viewer path and launched.
    EXPECT_TRUE(system.messages.empty());
    for (std::size_t i = 0; i < system.launches.size(); ++i) {
        const Launch& launch = system.launches[i];
        EXPECT_EQ(launch.program, expectedViewer);
        ASSERT_EQ(launch.arguments.size(), 2);
        EXPECT_EQ(launch.arguments[0], expectedFile);
        EXPECT_TRUE(QFileInfo(launch.arguments[0]).isAbsolute());
        // The second argument carries the command, and it alternates exactly as the calls above
        // alternate.
        EXPECT_EQ(launch.arguments[1], i % 2 == 0 ? QStringLiteral("3") : QStringLiteral("11"));
    }
}

TEST(ShowHelp, ProgramAtTheRootGivesOneSeparatorBeforeTheFile) {
    FakeSystem system;
    // The program folder is the root, which already ends in a separator; the expected "/tvk.hlp"
    // proves no second slash is added.
    ShowHelp(nullptr, AppPathFrom(QStringLiteral("/")), HelpContents, kHelpName, system.Services());
    ASSERT_EQ(system.launches.size(), 1u);
    EXPECT_EQ(system.launches[0].arguments[0], QStringLiteral("/tvk.hlp"));
    EXPECT_EQ(system.launches[0].program, QStringLiteral("/tvkhelp"));
}

// An unknown program folder (its name is not UTF-8) is never taken for
// the root or the current folder: no viewer is reached or started, and the
// message says why.
TEST(ShowHelp, UnknownProgramFolderStartsNothingAndSaysWhy) {
    // Each command runs with a fresh FakeSystem so its counts start at zero.
    for (const int command : {HelpContents, HelpFinder}) {
        FakeSystem system;
        HelpServices services = system.Services();
        bool reached = false;
        // Reach raises the flag and reports success, so any attempt to reach a viewer would both
        // show here and suppress the launch.
        services.Reach = [&reached](const QString&, int) { return reached = true; };
        ShowHelp(nullptr, QString(), command, kHelpName, services);
        EXPECT_FALSE(reached);
        EXPECT_TRUE(system.launches.empty());
        ASSERT_EQ(system.messages.size(), 1u);
        EXPECT_EQ(system.messages[0].title, QStringLiteral("Tessary"));
        EXPECT_TRUE(system.messages[0].text.contains(QStringLiteral("UTF-8")))
            << system.messages[0].text.toStdString();
    }
}

TEST(ShowHelp, NoHelpFileNameShowsTheMessageTitledWithTheMainWindowsCaption) {
    QWidget mainWindow;
    mainWindow.setWindowTitle(QStringLiteral("Tessary"));
    // The owner is a child widget, while the expected title is the top-level window's caption, so
    // the title is taken from the owner's window.
    auto* menuOwner = new QWidget(&mainWindow);

    for (const int command : {HelpContents, HelpFinder}) {
        FakeSystem system;
        // An empty help file name must stop ShowHelp before any viewer is reached or launched.
        ShowHelp(menuOwner, QStringLiteral("/opt/tessary/"), command, QString(), system.Services());
        EXPECT_TRUE(system.launches.empty());
        ASSERT_EQ(system.messages.size(), 1u);
        const Message& message = system.messages[0];
        // This case uses the Information icon; a failed viewer start below uses none.
        EXPECT_EQ(message.icon, QMessageBox::Information);
        EXPECT_EQ(message.title, QStringLiteral("Tessary"));
        EXPECT_EQ(message.text, QStringLiteral("ﾍﾙﾌﾟの目次を表示できません。 "
                                               "このﾌﾟﾛｼﾞｪｸﾄに関連付けられたﾍﾙﾌﾟが存在しません。"));
    }

    // The caption is the window's, whatever it says.
    mainWindow.setWindowTitle(QStringLiteral("別の題"));
    FakeSystem system;
    // This time the main window is the owner itself, and the title follows its new caption.
    ShowHelp(&mainWindow, QStringLiteral("/opt/tessary/"), HelpContents, QString(),
             system.Services());
    ASSERT_EQ(system.messages.size(), 1u);
    EXPECT_EQ(system.messages[0].title, QStringLiteral("別の題"));
}

TEST(ShowHelp, ViewerThatCannotStartIsExplainedInJapaneseWithoutIcon) {
    FakeSystem system;
    // The fake launcher fails with a system description, as the real launcher does when execve
    // cannot start the program.
    system.launchFails = true;
    system.launchError = QStringLiteral("execve: No such file or directory");
    ShowHelp(nullptr, QStringLiteral("/opt/tessary/"), HelpFinder, kHelpName, system.Services());
    ASSERT_EQ(system.messages.size(), 1u);
    EXPECT_EQ(system.messages[0].icon, QMessageBox::NoIcon);
    EXPECT_EQ(system.messages[0].title, QStringLiteral("Tessary"));
    // The message is exactly the shared failure text, built from the viewer path next to the help
    // file and the launcher's own error.
    EXPECT_EQ(system.messages[0].text,
              ViewerStartFailureText(QStringLiteral("/opt/tessary/tvkhelp"), system.launchError));
}

TEST(ShowHelp, AViewerAlreadyShowingTheFileTakesTheCommandAndNoneIsStarted) {
    for (const int command : {HelpContents, HelpFinder}) {
        FakeSystem system;
        std::vector<std::pair<QString, int>> reached;
        HelpServices services = system.Services();
        // Reach records the path and the command and claims success, as a viewer already showing
        // the file would.
        services.Reach = [&](const QString& helpFile, int sent) {
            reached.emplace_back(helpFile, sent);
            return true;
        };
        ShowHelp(nullptr, QStringLiteral("/opt/tessary/"), command, kHelpName, services);
        ASSERT_EQ(reached.size(), 1u);
        EXPECT_EQ(reached[0].first, QStringLiteral("/opt/tessary/tvk.hlp"));
        // The command reaches the running viewer unchanged, and the help file path is absolute.
        EXPECT_EQ(reached[0].second, command);
        EXPECT_TRUE(system.launches.empty());
        EXPECT_TRUE(system.messages.empty());
    }
}

TEST(ShowHelp, WithNoViewerRunningTheViewerIsStarted) {
    FakeSystem system;
    int reaches = 0;
    HelpServices services = system.Services();
    // Reach reports that no viewer took the command, so ShowHelp must fall back to starting one.
    services.Reach = [&](const QString&, int) {
        ++reaches;
        return false;
    };
    ShowHelp(nullptr, QStringLiteral("/opt/tessary/"), HelpContents, kHelpName, services);
    EXPECT_EQ(reaches, 1);
    ASSERT_EQ(system.launches.size(), 1u);
    EXPECT_EQ(system.launches[0].program, QStringLiteral("/opt/tessary/tvkhelp"));
}

// What went wrong, where the game looked, then the system's own words.
TEST(ViewerStartFailureText, SaysWhatWentWrongAndWhereTheGameLooked) {
    // Four candidate viewer paths: one missing, one plain file without execute permission, one
    // folder, and one executable file.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString missing = folder.filePath(QStringLiteral("tvkhelp"));
    const QString notExecutable = folder.filePath(QStringLiteral("plain/tvkhelp"));
    const QString aFolder = folder.filePath(QStringLiteral("folder/tvkhelp"));
    const QString executable = folder.filePath(QStringLiteral("runs/tvkhelp"));
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("plain"))));
    // mkpath on the full path makes "folder/tvkhelp" itself a folder, not a file.
    ASSERT_TRUE(QDir().mkpath(aFolder));
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("runs"))));
    for (const QString& path : {notExecutable, executable}) {
        // Opening for writing creates each file empty; only its permissions differ below.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(
        QFile::setPermissions(notExecutable, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    ASSERT_TRUE(QFile::setPermissions(
        executable, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));

    struct Case {
        QString path;
        QString what;
    };
    const std::vector<Case> cases = {
        {missing, QStringLiteral("ヘルプを表示するプログラム tvkhelp が見つかりません。")},
        {notExecutable, QStringLiteral("ヘルプを表示するプログラム tvkhelp を実行できません。"
                                       "実行の許可がないか、プログラムのファイルではありません。")},
        {aFolder, QStringLiteral("ヘルプを表示するプログラム tvkhelp を実行できません。"
                                 "実行の許可がないか、プログラムのファイルではありません。")},
        {executable, QStringLiteral("ヘルプを表示するプログラム tvkhelp を起動できませんでした。")},
    };
    // The same system text is used for every case, so only the middle sentence of the message may
    // vary with the path.
    const QString system = QStringLiteral("execve: Permission denied");
    for (const Case& c : cases) {
        // The expected layout is a heading line, the case's sentence, a blank line, the searched
        // place, a blank line, then the system's words.
        EXPECT_EQ(ViewerStartFailureText(c.path, system),
                  QStringLiteral("ヘルプを表示できません。\n") + c.what +
                      QStringLiteral("\n\n探した場所:\n") + c.path +
                      QStringLiteral("\n\nシステムからの説明:\n") + system)
            << c.path.toStdString();
    }
    // Without a description from the system the message ends with the place.
    EXPECT_TRUE(ViewerStartFailureText(missing, QString()).endsWith(missing));
}

TEST(SystemHelpServices, MissingViewerFailsWithADescription) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QString error;
    // The real launcher must report failure for a path where no file exists.
    EXPECT_FALSE(SystemHelpServices().Launch(folder.filePath(QStringLiteral("tvkhelp")),
                                             {QStringLiteral("x"), QStringLiteral("3")}, error));
    EXPECT_FALSE(error.isEmpty());
}

// The arguments reach the program as they are: no shell splits or expands
// them.
TEST(SystemHelpServices, StartsTheProgramWithArgumentsAsGiven) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The name holds a space, a semicolon and a command substitution; a shell would split it into
    // several names or run echo.
    const QString made = folder.filePath(QStringLiteral("a b;$(echo c).hlp"));
    QString error;
    // This relies on /usr/bin/touch being present on the test machine.
    ASSERT_TRUE(SystemHelpServices().Launch(QStringLiteral("/usr/bin/touch"), {made}, error))
        << error.toStdString();
    // The launched program runs on its own, so the test polls every 20 ms for up to 5 seconds for
    // the file to appear.
    QElapsedTimer waited;
    waited.start();
    while (!QFileInfo::exists(made) && waited.elapsed() < 5000) QThread::msleep(20);
    EXPECT_TRUE(QFileInfo::exists(made));
    // Exactly one file in the folder means the name reached touch whole and nothing was split off.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1);
}

}  // namespace
}  // namespace tessary
