/*
 * Shows help by offering the command to a viewer already running for the same file, and otherwise
 * starting the viewer found in the program's folder. Whatever touches the system (the channel,
 * process start, message boxes) sits behind the functions of HelpServices. The short ShowHelp
 * fills them with SystemHelpServices, and tests can pass their own. When the viewer cannot be
 * started, ViewerStartFailureText builds the message from the state of the viewer's file.
 */
#include "app/help.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QWidget>

#include "app/help_channel.h"
#include "ui/application_title.h"

namespace tessary {

namespace {

// How long a running viewer may take to confirm a command.
constexpr int kReachTimeoutMs = 2000;

}  // namespace

HelpServices SystemHelpServices() {
    HelpServices services;
    // The channel is found again from the help file's path on each call, so every caller for one
    // file reaches the same socket.
    services.Reach = [](const QString& helpFile, int command) {
        return SendToRunningViewer(HelpChannelFor(helpFile).SocketPath, command, kReachTimeoutMs);
    };
    services.Launch = [](const QString& program, const QStringList& arguments, QString& error) {
        QProcess process;
        process.setProgram(program);
        process.setArguments(arguments);
        // The detached viewer reads standard input from the null device rather than from the
        // game's terminal.
        process.setStandardInputFile(QProcess::nullDevice());
        // The viewer is not waited for: a detached start only reports whether the process could be
        // created.
        if (process.startDetached()) return true;
        error = process.errorString();
        return false;
    };
    services.Message = [](QWidget* owner, QMessageBox::Icon icon, const QString& title,
                          const QString& text) {
        QMessageBox box(icon, title, text, QMessageBox::Ok, owner);
        box.exec();
    };
    return services;
}

QString ViewerStartFailureText(const QString& viewerPath, const QString& systemDescription) {
    const QFileInfo viewer(viewerPath);
    const QString name = viewer.fileName();
    QString what;
    // The cause is worked out after the failure by looking at the file: missing, present but not a
    // runnable regular file (a folder, say), or neither of these.
    if (!viewer.exists()) {
        what = QStringLiteral("ヘルプを表示するプログラム %1 が見つかりません。").arg(name);
    } else if (!viewer.isFile() || !viewer.isExecutable()) {
        what = QStringLiteral(
                   "ヘルプを表示するプログラム %1 を実行できません。"
                   "実行の許可がないか、プログラムのファイルではありません。")
                   .arg(name);
    } else {
        what = QStringLiteral("ヘルプを表示するプログラム %1 を起動できませんでした。").arg(name);
    }
    QString text = QStringLiteral("ヘルプを表示できません。\n%1\n\n探した場所:\n%2")
                       .arg(what, QDir::toNativeSeparators(viewerPath));
    // The system's description is appended only when there is one.
    if (!systemDescription.isEmpty()) {
        text += QStringLiteral("\n\nシステムからの説明:\n") + systemDescription;
    }
    return text;
}

void ShowHelp(QWidget* owner, const QString& appPath, int command) {
    ShowHelp(owner, appPath, command, QString::fromUtf8(HelpFileName), SystemHelpServices());
}

void ShowHelp(QWidget* owner, const QString& appPath, int command, const QString& helpFileName,
              const HelpServices& services) {
    if (helpFileName.isEmpty()) {
        // The caption is the owner's top-level window title, or the application title when there
        // is no owner.
        const QString caption =
            owner != nullptr ? owner->window()->windowTitle() : ApplicationTitle();
        services.Message(owner, QMessageBox::Information, caption,
                         QString::fromUtf8(NoHelpMessage));
        return;
    }

    // Without the program's folder there is no help file to hand over, and
    // no viewer: never one looked for in another folder.
    if (appPath.isEmpty()) {
        services.Message(owner, QMessageBox::NoIcon, ApplicationTitle(),
                         QString::fromUtf8(UnknownProgramFolderMessage));
        return;
    }
    const QString helpFile = appPath + helpFileName;
    const QString viewer = appPath + QString::fromUtf8(HelpViewerName);
    // Reach may be left empty and is then skipped. Launch and Message are called without a check,
    // so they must be set.
    if (services.Reach && services.Reach(helpFile, command)) return;
    QString error;
    // The viewer gets the help file's path and the command in decimal, e.g. ".../tvk.hlp" and "3"
    // for HelpContents. Both paths are plain concatenations, so appPath must already end in a
    // separator.
    if (!services.Launch(viewer, {helpFile, QString::number(command)}, error)) {
        services.Message(owner, QMessageBox::NoIcon, ApplicationTitle(),
                         ViewerStartFailureText(viewer, error));
    }
}

}  // namespace tessary
