#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

#include "scores/score_table.h"
#include "settings/settings.h"
#include "table/window/main_window_hooks.h"

namespace tessary {

// The program-wide values of the start-up code, alive for the whole run.
struct ProgramState {
    std::string settingsKey;
    Settings settings;
    QString appPath;
    QString scoreFileName;
    // The folder the score file is written to at exit: appPath, or the
    // player's data folder when the program's folder cannot keep it.
    QString scoreFolder;
    ScoreTable scoreTable;
};

// The dialogs and stores the hooks lead to; SystemProgramServices gives the
// program's own, tests give fakes.
struct ProgramServices {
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

// The main window's hooks over state, which must outlive them. The score
// table is written to scoreFolder once, at the first close request; later
// ones are ignored.
MainWindowHooks MakeMainWindowHooks(ProgramState& state, ProgramServices services);

}  // namespace tessary
