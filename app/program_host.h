#pragma once

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/settings.h"
#include "scores/score_changes.h"
#include "scores/score_table.h"
#include "table/window/main_window_host.h"

class QWidget;

namespace tessary {

class FrmMain;

// The program-wide values of the start-up code, alive for the whole run.
struct ProgramState {
    std::string SettingsKey;
    tessary::Settings Settings;
    QString AppPath;
    QString ScoreFileName;
    // The folder the score file is written to: AppPath, or the player's
    // data folder when the program's folder cannot keep it.
    QString ScoreFolder;
    // The player's data folder, where the scores go when a save in
    // ScoreFolder fails; empty when there is none.
    QString UserScoreFolder;
    tessary::ScoreTable ScoreTable;
    // Deal only decks whose field the solver proves can be cleared
    // (tessary --clearable).
    bool ClearableDeals = false;
};

// The dialogs and stores the host leads to; SystemProgramServices gives the
// program's own, tests give fakes. An empty one does nothing (an empty score
// dialog consumes the pending result).
struct ProgramServices {
    std::function<void()> Beep;
    // tableChanged runs whenever the dialog has changed the table: a result
    // entered, the table emptied, a name given.
    std::function<void(QWidget* owner, ScoreTable& table, int16_t& pendingResult, int32_t score,
                       double resultDate, double resultTime,
                       const std::function<void(const ScoreChange&)>& tableChanged)>
        OpenScoreDialog;
    std::function<void(QWidget* owner, Settings& settings, const std::string& settingsKey)>
        OpenOptionsDialog;
    std::function<void(QWidget* owner, const QString& appPath, int command)> ShowHelp;
    std::function<void(QWidget* owner)> OpenAbout;
    // Makes this run's changes to the score file (SaveScoreChanges); on
    // true, saved holds what the file holds now, on false, problem says why.
    std::function<bool(const ScoreTable& table, const ScoreChanges& changes, const QString& folder,
                       const QString& fileName, ScoreTable* saved, QString* problem)>
        SaveScores;
    // One line on standard error.
    std::function<void(const QString& line)> Report;
};

ProgramServices SystemProgramServices();

// Local date and time as the game stores a result: whole days since
// 30 December 1899 and the time of day as a fraction of a day, to the whole
// second.
ResultStamp ToResultStamp(const QDateTime& local);

// The program around the main window and the game: the options, the score
// table, the clock and the dialogs, over the program's state, which must
// outlive it. The score table is written to ScoreFolder whenever the score
// dialog changes it, so that a crash or a lost display loses no result, and
// once more at the first close request. Each save makes this run's changes
// since its last save to the file as it is then (another copy of the game
// may share it), and once the score dialog has closed, the table shows what
// the last save wrote. A save that fails there goes to the player's own
// folder instead, from then on, and says so on standard error; its changes
// wait for the next save.
class ProgramHost : public MainWindowHost {
  public:
    ProgramHost(ProgramState& state, ProgramServices services);

    // The main window: the score dialog of a cleared game opens over it,
    // once the table under it has been painted.
    void SetMainWindow(FrmMain* window);

    void Beep() override;
    Settings CurrentSettings() const override;
    ResultStamp Now() const override;
    int32_t TenthScore() const override;
    bool MayDeal(const std::array<CardCode, kSlotCount>& deck) override;
    void OpenScoreDialog(GameState& state) override;

    void OpenOptions(QWidget* owner) override;
    void ShowHelp(QWidget* owner, int command) override;
    void OpenAbout(QWidget* owner) override;
    void CloseRequested() override;

  private:
    void SaveScores();

    ProgramState& state_;
    ProgramServices services_;
    QPointer<FrmMain> window_;
    bool scoresSaved_ = false;
    // What the score dialog changed and no save has written yet.
    ScoreChanges changes_;
    // What the last save wrote, until the table takes it.
    std::optional<ScoreTable> written_;
};

}  // namespace tessary
