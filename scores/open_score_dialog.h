#pragma once

#include <QWidget>
#include <cstdint>

#include "scores/frm_score.h"
#include "scores/score_table.h"

namespace tessary {

// The "成績表" command: a new score dialog over mainWindow, shown modally and
// gone when this returns. A pending result (1 cleared, 2 perfect) is entered
// into table with score, resultDate and resultTime and named there;
// pendingResult is -1 afterwards.
void OpenScoreDialog(QWidget* mainWindow, ScoreTable& table, int16_t& pendingResult, int32_t score,
                     double resultDate, double resultTime,
                     const ScoreDialogServices& services = {});

}  // namespace tessary
