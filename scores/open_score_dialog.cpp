/*
 * Builds the score dialog with the caller's table and pending result, and runs it modally until it
 * closes.
 */
#include "scores/open_score_dialog.h"

namespace tessary {

void OpenScoreDialog(QWidget* mainWindow, ScoreTable& table, int16_t& pendingResult, int32_t score,
                     double resultDate, double resultTime, const ScoreDialogServices& services) {
    FrmScore dialog(mainWindow, table, pendingResult, score, resultDate, resultTime, services);
    dialog.exec();
}

}  // namespace tessary
