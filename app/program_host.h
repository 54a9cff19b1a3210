#pragma once

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/settings.h"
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
    // The folder the score file is written to at exit: AppPath, or the
    // player's data folder when the program's folder cannot keep it.
    QString ScoreFolder;
    tessary::ScoreTable ScoreTable;
};

// The dialogs and stores the host leads to; SystemProgramServices gives the
// program's own, tests give fakes. An empty one does nothing (an empty score
// dialog consumes the pending result).
struct ProgramServices {
    std::function<void()> Beep;
    std::function<void(QWidget* owner, ScoreTable& table, int16_t& pendingResult, int32_t score,
                       double resultDate, double resultTime)>
        OpenScoreDialog;
    std::function<void(QWidget* owner, Settings& settings, const std::string& settingsKey)>
        OpenOptionsDialog;
    std::function<void(QWidget* owner, const QString& appPath, int command)> ShowHelp;
    std::function<void(QWidget* owner)> OpenAbout;
    std::function<bool(const ScoreTable& table, const QString& folder, const QString& fileName)>
        SaveScores;
};

ProgramServices SystemProgramServices();

// Local date and time as the game stores a result: whole days since
// 30 December 1899 and the time of day as a fraction of a day, to the whole
// second.
ResultStamp ToResultStamp(const QDateTime& local);

// The program around the main window and the game: the options, the score
// table, the clock and the dialogs, over the program's state, which must
// outlive it. The score table is written to ScoreFolder once, at the first
// close request.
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
    void OpenScoreDialog(GameState& state) override;

    void OpenOptions(QWidget* owner) override;
    void ShowHelp(QWidget* owner, int command) override;
    void OpenAbout(QWidget* owner) override;
    void CloseRequested() override;

  private:
    ProgramState& state_;
    ProgramServices services_;
    QPointer<FrmMain> window_;
    bool scoresSaved_ = false;
};

}  // namespace tessary
