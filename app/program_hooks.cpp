/*
 * Builds the two tables of callbacks the main window works through. SystemProgramServices fills
 * each service with a lambda that forwards to the dialog, help or score-saving function of the
 * same role. MakeMainWindowHooks wraps those services in hooks that read and change one
 * ProgramState through a captured pointer, so that state must outlive every copy of the hooks.
 */
#include "app/program_hooks.h"

#include <memory>
#include <utility>

#include "app/frm_about.h"
#include "app/help.h"
#include "scores/open_score_dialog.h"
#include "scores/score_file.h"
#include "settings/options_dialog.h"

namespace tessary {

ProgramServices SystemProgramServices() {
    ProgramServices services;
    services.OpenScoreDialog = [](QWidget* owner, ScoreTable& table, int16_t& pendingResult,
                                  int32_t score, double resultDate, double resultTime) {
        tessary::OpenScoreDialog(owner, table, pendingResult, score, resultDate, resultTime);
    };
    services.OpenOptionsDialog = [](QWidget* owner, Settings& settings,
                                    const std::string& settingsKey) {
        tessary::OpenOptionsDialog(owner, settings, settingsKey);
    };
    services.ShowHelp = [](QWidget* owner, const QString& appPath, int command) {
        tessary::ShowHelp(owner, appPath, command);
    };
    services.OpenAbout = [](QWidget* owner) { tessary::OpenAbout(owner); };
    services.SaveScores = [](const ScoreTable& table, const QString& folder,
                             const QString& fileName) {
        return tessary::SaveScores(table, folder, fileName);
    };
    return services;
}

MainWindowHooks MakeMainWindowHooks(ProgramState& state, ProgramServices services) {
    // Shared, so every hook and every copy of it calls one services object, which lives as long as
    // the last of them.
    auto shared = std::make_shared<ProgramServices>(std::move(services));
    // One flag for all copies of CloseRequested: only the first close request writes the scores.
    auto saved = std::make_shared<bool>(false);
    ProgramState* s = &state;

    MainWindowHooks hooks;
    // The three values come from the settings at the moment of the call, not from when the hooks
    // were built.
    hooks.ReadSettings = [s](int16_t& shake, int16_t& shakeValue, int16_t& action) {
        shake = s->settings.Shake;
        shakeValue = s->settings.ShakeValue;
        action = s->settings.Action;
    };
    // Reads the score in the table's last row, kScoreRows - 1.
    hooks.TenthScore = [s] { return s->scoreTable[kScoreRows - 1].Point; };
    hooks.OpenScores = [s, shared](QWidget* owner, int16_t& pendingResult, int32_t score,
                                   double resultDate, double resultTime) {
        shared->OpenScoreDialog(owner, s->scoreTable, pendingResult, score, resultDate, resultTime);
    };
    hooks.OpenOptions = [s, shared](QWidget* owner) {
        shared->OpenOptionsDialog(owner, s->settings, s->settingsKey);
    };
    hooks.ShowHelp = [s, shared](QWidget* owner, int command) {
        shared->ShowHelp(owner, s->appPath, command);
    };
    hooks.OpenAbout = [shared](QWidget* owner) { shared->OpenAbout(owner); };
    hooks.CloseRequested = [s, shared, saved] {
        // The flag is set before the write, so a close request arriving during or after it returns
        // at once instead of writing again.
        if (*saved) return;
        *saved = true;
        // A failed write passes silently: the program ends all the same.
        [[maybe_unused]] const bool written =
            shared->SaveScores(s->scoreTable, s->scoreFolder, s->scoreFileName);
    };
    return hooks;
}

}  // namespace tessary
