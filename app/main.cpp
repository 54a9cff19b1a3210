// Tessary: start-up and shutdown.

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <csignal>
#include <cstdio>
#include <string>

#include "app/app_paths.h"
#include "app/command_line.h"
#include "app/platform_choice.h"
#include "app/program_host.h"
#include "app/running_copy.h"
#include "app/signal_closer.h"
#include "app/single_instance.h"
#include "app/startup_messages.h"
#include "scores/score_file.h"
#include "scores/score_location.h"
#include "settings/settings.h"
#include "storage/user_folders.h"
#include "table/window/frm_main.h"
#include "ui/application_title.h"
#include "ui/qt_texts.h"

namespace {

const QString kProgramName = QStringLiteral("tessary");
const QString kSettingsReadFailed = QStringLiteral("プログラム情報の取得に失敗しました。");
const QString kUnusableFolder =
    QStringLiteral("設定と成績を保存するフォルダの名前が UTF-8 ではないため、使えません。\n%1");
// The menu entry the game's windows belong to (Wayland's app id).
const QString kDesktopFileName = QStringLiteral("com.quorvane.Tessary");

constexpr tessary::ProgramAbout kAbout{
    "tessary", TESSARY_VERSION,
    "Usage: tessary [--clearable] [Qt options]\n"
    "       tessary --help | --version\n"
    "\n"
    "Tessary, a pyramid patience card game for one player, in a window; its\n"
    "menus, messages and help are in Japanese. Only one copy runs at a time.\n"
    "\n"
    "  --clearable  deal only games that can be cleared: the first deal and each\n"
    "               new game is one whose pyramid can be emptied with the cards\n"
    "               as dealt, as the game's solver proves beforehand with every\n"
    "               card known (a deck it cannot prove so within a few\n"
    "               milliseconds is skipped). You still have to find the way.\n"
    "\n"
    "See tessary(6).\n"};

// Where the score file is read and written. Built for an installed package,
// the game never writes its program folder: it behaves as if that folder
// could not be written, reading the program folder's file only until the
// player's own one exists and always saving in the player's folder.
tessary::ScoreFileLocation ChooseScoreFile(const QString& programFolder, const QString& userFolder,
                                           const QString& fileName) {
#ifdef TESSARY_SCORES_IN_USER_FOLDER
    if (!userFolder.isEmpty()) {
        const bool ownFile = QFileInfo::exists(userFolder + fileName);
        return {ownFile || programFolder.isEmpty() ? userFolder : programFolder, userFolder};
    }
#endif
    return tessary::ChooseScoreFileLocation(programFolder, userFolder, fileName);
}

}  // namespace

int main(int argc, char* argv[]) {
    // --help and --version: answered before anything starts, with no display.
    if (const auto answered =
            tessary::AnswerAboutOption({argv, static_cast<std::size_t>(argc)}, kAbout, stdout)) {
        return *answered;
    }
    const bool clearableDeals =
        tessary::HasOption({argv, static_cast<std::size_t>(argc)}, "--clearable");

    // Under a file size limit a write past it fails like one on a full disk,
    // which both stores handle, instead of ending the program unsaved.
    std::signal(SIGXFSZ, SIG_IGN);
    tessary::RequestPreferredPlatform();

    // The application object reads none of the program's stores and shows
    // nothing; the single-copy lock needs it to record who holds the lock.
    // What Qt says while it starts is held back until this copy may run, or
    // printed when Qt ends the program (no display, say).
    tessary::StartupMessageHold heldMessages;
    QGuiApplication::setDesktopFileName(kDesktopFileName);
    QApplication app(argc, argv);

    // A second copy brings the running one's window back and ends, silently,
    // before anything is read.
    const auto singleCopy = tessary::MakeSingleInstance(kProgramName);
    if (!singleCopy->TryAcquire()) {
        tessary::AskRunningCopyToShow(singleCopy->LockPath());
        return 0;
    }
    heldMessages.Release();
    // Qt's own buttons and menus in Japanese; without the catalogue the game
    // still starts, with Qt's English.
    [[maybe_unused]] const bool japanese = tessary::InstallQtJapaneseTexts(app);

    tessary::ProgramState state;
    state.SettingsKey = tessary::SettingsKey;
    state.ClearableDeals = clearableDeals;
    std::string settingsProblem;
    // A folder for the settings or the scores named in bytes that are not
    // UTF-8 cannot be used as named: the game says so and ends.
    const auto unusable = tessary::UnusablePlayerFolder();
    if (unusable) settingsProblem = unusable->Problem().toStdString();
    if (unusable || !tessary::LoadSettings(state.SettingsKey, state.Settings, &settingsProblem)) {
        std::fprintf(stderr, "tessary: the settings cannot be opened: %s\n",
                     settingsProblem.c_str());
        QMessageBox box(QMessageBox::Warning, tessary::ApplicationTitle(), kSettingsReadFailed,
                        QMessageBox::Ok);
        if (unusable) box.setInformativeText(kUnusableFolder.arg(unusable->Name));
        box.exec();
        return 1;
    }
    QString appPathProblem;
    state.AppPath = tessary::AppPath(&appPathProblem);
    if (!appPathProblem.isEmpty())
        std::fprintf(stderr, "tessary: %s\n", qPrintable(appPathProblem));
    state.ScoreFileName = QString::fromUtf8(tessary::ScoreFileName);
    state.UserScoreFolder = tessary::UserDataPath();
    const tessary::ScoreFileLocation scores =
        ChooseScoreFile(state.AppPath, state.UserScoreFolder, state.ScoreFileName);
    state.ScoreFolder = scores.SaveFolder;
    if (!scores.Refused.isEmpty()) {
        std::fprintf(stderr, "tessary: %s; the scores are saved in %s\n",
                     qPrintable(scores.Refused), qPrintable(scores.SaveFolder));
    }
    // A missing or damaged score file leaves what could be read; no message.
    [[maybe_unused]] const bool scoresLoaded =
        !scores.ReadFolder.isEmpty() &&
        tessary::LoadScores(state.ScoreTable, scores.ReadFolder, state.ScoreFileName);

    tessary::ProgramHost host(state, tessary::SystemProgramServices());
    tessary::FrmMain window(host);
    host.SetMainWindow(&window);

    // A signal or the end of the session closes the main window as its
    // frame would (which writes the score table), and then ends the program
    // even if a dialog was open over the window.
    tessary::SignalCloser closer([&window] {
        if (window.isVisible()) window.close();
        QCoreApplication::quit();
    });

    // A later start asks this copy to show its window.
    tessary::ListenForLaterCopies(singleCopy->LockPath(), window);

    window.show();
    return app.exec();
}
