/*
 * Links the main window to the rest of the program. ProgramHost answers the window's calls
 * (settings, clock, score threshold, deal check, dialogs, close) from the shared ProgramState. It
 * reaches dialogs, the score file and standard error only through the ProgramServices it was
 * given, skipping any that is empty. SystemProgramServices fills those services with the program's
 * own dialogs, score file and standard error. Score changes flow from the dialog's callback into
 * changes_, SaveScores writes them, the table takes what was written once the dialog closes, and
 * CloseRequested saves once more.
 */
#include "app/program_host.h"

#include <QApplication>
#include <cstdio>
#include <utility>

#include "app/frm_about.h"
#include "app/help.h"
#include "engine/solver/clearable_deal.h"
#include "scores/open_score_dialog.h"
#include "scores/score_file.h"
#include "settings/options_dialog.h"
#include "table/window/frm_main.h"

namespace tessary {

// Each field wraps one call of the program's own; the score dialog's table-change callback is
// handed on through its ScoreDialogServices.
ProgramServices SystemProgramServices() {
    ProgramServices services;
    services.Beep = [] { QApplication::beep(); };
    services.OpenScoreDialog = [](QWidget* owner, ScoreTable& table, int16_t& pendingResult,
                                  int32_t score, double resultDate, double resultTime,
                                  const std::function<void(const ScoreChange&)>& tableChanged) {
        ScoreDialogServices dialogServices;
        dialogServices.TableChanged = tableChanged;
        tessary::OpenScoreDialog(owner, table, pendingResult, score, resultDate, resultTime,
                                 dialogServices);
    };
    services.OpenOptionsDialog = [](QWidget* owner, Settings& settings,
                                    const std::string& settingsKey) {
        tessary::OpenOptionsDialog(owner, settings, settingsKey);
    };
    services.ShowHelp = [](QWidget* owner, const QString& appPath, int command) {
        tessary::ShowHelp(owner, appPath, command);
    };
    services.OpenAbout = [](QWidget* owner) { tessary::OpenAbout(owner); };
    services.SaveScores = [](const ScoreTable& table, const ScoreChanges& changes,
                             const QString& folder, const QString& fileName, ScoreTable* saved,
                             QString* problem) {
        return SaveScoreChanges(table, changes, folder, fileName, saved, problem);
    };
    // The line is printed as given plus a newline; the "tessary: " prefix is added by SaveScores.
    services.Report = [](const QString& line) { std::fprintf(stderr, "%s\n", qPrintable(line)); };
    return services;
}

ResultStamp ToResultStamp(const QDateTime& local) {
    constexpr int kSecondsPerDay = 86400;
    static const QDate kDayZero(1899, 12, 30);
    const QTime time = local.time();
    // Milliseconds are dropped. For example, 1 January 1900 at 12:00:00 gives 2 days from kDayZero
    // and 43200 / 86400 = 0.5 of a day.
    const int seconds = time.hour() * 3600 + time.minute() * 60 + time.second();
    return {static_cast<double>(kDayZero.daysTo(local.date())),
            static_cast<double>(seconds) / kSecondsPerDay};
}

ProgramHost::ProgramHost(ProgramState& state, ProgramServices services)
    : state_(state), services_(std::move(services)) {}

void ProgramHost::SetMainWindow(FrmMain* window) {
    window_ = window;
}

void ProgramHost::Beep() {
    if (services_.Beep) services_.Beep();
}

Settings ProgramHost::CurrentSettings() const {
    return state_.Settings;
}

ResultStamp ProgramHost::Now() const {
    return ToResultStamp(QDateTime::currentDateTime());
}

int32_t ProgramHost::TenthScore() const {
    // The points of the table's last row, at index kScoreRows - 1.
    return state_.ScoreTable[kScoreRows - 1].Point;
}

bool ProgramHost::MayDeal(const std::array<CardCode, kSlotCount>& deck) {
    // With ClearableDeals off, every deck may be dealt and the solver never runs; with it on, a
    // deck is dealt only when the solver proves it clearable.
    return !state_.ClearableDeals || solver::ProvenClearable(deck);
}

void ProgramHost::OpenScoreDialog(GameState& state) {
    if (!services_.OpenScoreDialog) {
        // With no dialog the pending result is consumed, so it is not offered again.
        state.PendingResult = PendingResult::None;
        return;
    }
    // After a clear: the message and the final status lines, bonus included.
    if (window_ != nullptr) window_->PaintBeforeModal();
    // The dialog and the score file keep the result's kind as a number.
    auto pending = static_cast<int16_t>(state.PendingResult);
    // Each table change is recorded against the current table and saved at once, so a result
    // reaches the file before the dialog closes. A failed save leaves the change in changes_ for
    // the next save.
    services_.OpenScoreDialog(window_, state_.ScoreTable, pending, state.Score, state.ResultDate,
                              state.ResultTime, [this](const ScoreChange& change) {
                                  changes_.Record(change, state_.ScoreTable);
                                  SaveScores();
                              });
    // The dialog may change the pending kind through the int16_t copy; the result is written back
    // to the game.
    state.PendingResult = static_cast<PendingResult>(pending);
    // The dialog worked on the rows by their places; now that it is gone,
    // the table may show what the file holds, results of other copies too.
    if (written_ && changes_.Empty()) state_.ScoreTable = *written_;
    written_.reset();
}

void ProgramHost::OpenOptions(QWidget* owner) {
    if (services_.OpenOptionsDialog) {
        services_.OpenOptionsDialog(owner, state_.Settings, state_.SettingsKey);
    }
}

void ProgramHost::ShowHelp(QWidget* owner, int command) {
    if (services_.ShowHelp) services_.ShowHelp(owner, state_.AppPath, command);
}

void ProgramHost::OpenAbout(QWidget* owner) {
    if (services_.OpenAbout) services_.OpenAbout(owner);
}

void ProgramHost::CloseRequested() {
    // Later close requests return here without writing.
    if (scoresSaved_) return;
    scoresSaved_ = true;
    // A failed write shows no message: the program ends all the same.
    SaveScores();
}

void ProgramHost::SaveScores() {
    if (!services_.SaveScores) return;
    auto report = [this](const QString& line) {
        if (services_.Report) services_.Report(QStringLiteral("tessary: ") + line);
    };
    // A failed save drops written_, so the table keeps the dialog's rows. A successful one empties
    // changes_ and keeps the file's rows in written_.
    auto save = [this](QString& problem) {
        ScoreTable saved;
        if (!services_.SaveScores(state_.ScoreTable, changes_, state_.ScoreFolder,
                                  state_.ScoreFileName, &saved, &problem)) {
            written_.reset();
            return false;
        }
        changes_.Saved();
        written_ = saved;
        return true;
    };
    // With no folder nothing is attempted, and changes_ keeps every change for a later save.
    if (state_.ScoreFolder.isEmpty()) {
        report(QStringLiteral("the scores cannot be saved: no folder for them is known"));
        return;
    }
    QString problem;
    if (save(problem)) return;
    report(QStringLiteral("the scores could not be saved: ") + problem);
    // There is no retry when no user folder is known or it is already the folder that just failed.
    if (state_.UserScoreFolder.isEmpty() || state_.ScoreFolder == state_.UserScoreFolder) return;
    // The player's own folder keeps them from now on; the file that could
    // not be replaced is left as it is.
    state_.ScoreFolder = state_.UserScoreFolder;
    problem.clear();
    if (save(problem)) {
        report(QStringLiteral("the scores are saved in %1 instead").arg(state_.ScoreFolder));
    } else {
        report(QStringLiteral("the scores could not be saved in %1 either: %2")
                   .arg(state_.ScoreFolder, problem));
    }
}

}  // namespace tessary
