// tvkhelp: the help viewer of the game.
//   tvkhelp <help file> <command>
// command 3 opens the contents page, 11 the topic search. One viewer shows
// a help file: started again for the same file, it hands the command to the
// viewer already showing it, which comes to the front, and ends.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMessageBox>
#include <QThread>
#include <cstdio>

#include "app/command_line.h"
#include "app/help_channel.h"
#include "app/helpviewer/help_channel_server.h"
#include "app/helpviewer/help_document.h"
#include "app/helpviewer/help_window.h"
#include "app/helpviewer/viewer_look.h"
#include "app/signal_closer.h"
#include "app/single_instance.h"
#include "storage/user_folders.h"
#include "ui/qt_texts.h"

namespace {

constexpr int kCommandContents = 3;
constexpr int kCommandFinder = 11;
const QString kViewerTitle = QStringLiteral("Tessary ヘルプ");
// The viewer's own (hidden) menu entry, which names and shows its windows.
const QString kDesktopFileName = QStringLiteral("com.quorvane.Tessary.Help");

constexpr tessary::ProgramAbout kAbout{
    "tvkhelp", TESSARY_VERSION,
    "Usage: tvkhelp <help file> [<command>]\n"
    "       tvkhelp --help | --version\n"
    "\n"
    "Shows the help of the Tessary card game. The command chooses where the\n"
    "viewer opens: 3 (the default) the contents page, 11 the topic search.\n"
    "A viewer already showing the file takes the command instead.\n"
    "See tvkhelp(6).\n"};
// How long a viewer that is still starting may take to answer.
constexpr int kAnswerTimeoutMs = 10000;
constexpr int kSendTimeoutMs = 2000;
constexpr int kRetryPauseMs = 100;

int Fail(const QString& text) {
    // Also for whoever started the viewer from a terminal.
    std::fprintf(stderr, "tvkhelp: %s\n", text.toUtf8().constData());
    QMessageBox box(QMessageBox::Warning, kViewerTitle, text, QMessageBox::Ok);
    box.exec();
    return 1;
}

QString FileProblem(tessary::HelpLoadResult result, const QString& path) {
    const QString where = QStringLiteral("\n\n探した場所:\n") + QDir::toNativeSeparators(path);
    switch (result) {
        case tessary::HelpLoadResult::Missing:
            return QStringLiteral("ヘルプ ファイルが見つかりません。") + where;
        case tessary::HelpLoadResult::Unreadable:
            return QStringLiteral("ヘルプ ファイルを読み込めません。") + where;
        case tessary::HelpLoadResult::TooLarge:
            return QStringLiteral("ヘルプ ファイルが大きすぎます。読み込めるのは %1 MB までです。")
                       .arg(tessary::kMaxHelpFileBytes / (1024 * 1024)) +
                   where;
        case tessary::HelpLoadResult::NoTopics:
            return QStringLiteral("ヘルプ ファイルに項目がありません。") + where;
        case tessary::HelpLoadResult::Loaded:
            break;
    }
    return {};
}

enum class Claim { Ours, HandedOver, NoAnswer };

// Takes the channel's lock (this viewer then shows the file) or hands the
// command to the viewer holding it. A viewer that is still starting is
// waited for; one that ends meanwhile leaves the lock to this one. When no
// viewer answers in time, this one shows the help without the lock.
Claim ClaimOrHandOver(tessary::LockFileSingleInstance& claim, const tessary::HelpChannel& channel,
                      int command) {
    QElapsedTimer clock;
    clock.start();
    while (!claim.TryAcquire()) {
        if (tessary::SendToRunningViewer(channel.SocketPath, command, kSendTimeoutMs)) {
            return Claim::HandedOver;
        }
        if (clock.elapsed() > kAnswerTimeoutMs) return Claim::NoAnswer;
        QThread::msleep(kRetryPauseMs);
    }
    return Claim::Ours;
}

void Show(tessary::HelpWindow& window, int command) {
    if (command == kCommandFinder) {
        window.ShowSearch();
    } else {
        window.ShowContents();
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    // --help and --version: answered before anything starts, with no display.
    if (const auto answered =
            tessary::AnswerAboutOption({argv, static_cast<std::size_t>(argc)}, kAbout, stdout)) {
        return *answered;
    }

    QGuiApplication::setDesktopFileName(kDesktopFileName);
    QApplication app(argc, argv);
    // Without the catalogue the viewer still starts, with Qt's English.
    [[maybe_unused]] const bool japanese = tessary::InstallQtJapaneseTexts(app);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) {
        return Fail(
            QStringLiteral("ヘルプ ファイルが指定されていません。\n"
                           "使い方: tvkhelp <ヘルプ ファイル> <コマンド>"));
    }
    const QString path = QFileInfo(arguments.at(1)).absoluteFilePath();
    const int command = arguments.size() > 2 ? arguments.at(2).toInt() : kCommandContents;

    // The viewer already showing this file takes the command.
    const tessary::HelpChannel channel = tessary::HelpChannelFor(path);
    // No private folder for a channel: this viewer shows the help alone.
    tessary::LockFileSingleInstance claim(
        channel.LockPath.isEmpty() ? QStringList() : QStringList{channel.LockPath});
    const Claim claimed = ClaimOrHandOver(claim, channel, command);
    if (claimed == Claim::HandedOver) return 0;

    tessary::HelpDocument document;
    const tessary::HelpLoadResult loaded = tessary::LoadHelpFile(path, document);
    if (loaded != tessary::HelpLoadResult::Loaded) return Fail(FileProblem(loaded, path));

    tessary::HelpWindow window(std::move(document));
    const QString lookPath = tessary::ViewerLookPath(tessary::ConfigHomeFolder());
    window.ApplyLook(tessary::LoadViewerLook(lookPath));

    // A viewer that cannot listen (or that found another one not answering)
    // still shows the help; only the hand-over is lost.
    tessary::HelpChannelServer server;
    if (claimed == Claim::Ours && !channel.SocketPath.isEmpty() &&
        !server.Listen(channel.SocketPath)) {
        std::fprintf(stderr, "tvkhelp: cannot listen at %s\n", qPrintable(channel.SocketPath));
    }
    QObject::connect(&server, &tessary::HelpChannelServer::CommandReceived, &window,
                     [&window](int received) {
                         Show(window, received);
                         window.BringToFront();
                     });

    // Where the window stood and the text size are kept for the next run.
    // A failed save loses only that; the old file stays as it was.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &window, [&window, &lookPath] {
        if (lookPath.isEmpty()) return;  // no folder for the settings
        if (!tessary::SaveViewerLook(lookPath, window.Look())) {
            std::fprintf(stderr, "tvkhelp: cannot save the window's place in %s\n",
                         qPrintable(lookPath));
        }
    });

    // SIGTERM or SIGHUP (the end of the session) closes the window as its
    // frame would: the look is saved, and the lock and the socket go.
    tessary::SignalCloser closer([&window] {
        window.close();
        QCoreApplication::quit();
    });

    Show(window, command);
    window.show();
    return app.exec();
}
