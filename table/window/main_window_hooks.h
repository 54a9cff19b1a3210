#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

namespace tessary {

// What the table window needs from the rest of the program. The start-up
// code fills these in; the window never reaches the stores or the dialogs
// any other way.
struct MainWindowHooks {
    // The three options, read afresh whenever a move or a turn needs them.
    std::function<void(int16_t& shake, int16_t& shakeValue, int16_t& action)> ReadSettings;
    // Points of the tenth row of the score table (the score to beat).
    std::function<int32_t()> TenthScore;
    // Opens the score dialog modally. The window passes the game's pending
    // result (reset to -1 by the dialog), score and result date and time.
    std::function<void(QWidget* owner, int16_t& pendingResult, int32_t score, double resultDate,
                       double resultTime)>
        OpenScores;
    std::function<void(QWidget* owner)> OpenOptions;
    // command: 3 for the contents page, 11 for the topic search.
    std::function<void(QWidget* owner, int command)> ShowHelp;
    std::function<void(QWidget* owner)> OpenAbout;
    // Runs once when the window is asked to close, for whatever reason.
    std::function<void()> CloseRequested;
};

}  // namespace tessary
