#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace tessary {

// One row of the score table. No > 0 marks a row in use; the rank shown to
// the player is always the row's position + 1, never No.
struct ScoreEntry {
    int16_t No = 0;
    QString Name;
    double Date = 0;  // OLE Automation date: whole days since 1899-12-30
    double Time = 0;  // time of day as a fraction of a day, 0 <= Time < 1
    int32_t Point = 0;
    QString Status;  // "Perfect" or empty
};

// The ten best results, best first.
using ScoreTable = std::array<ScoreEntry, 10>;

inline constexpr int16_t kScoreRows = 10;
inline constexpr int16_t kPendingCleared = 1;
inline constexpr int16_t kPendingPerfect = 2;
inline const QString kPerfectStatus = QStringLiteral("Perfect");

// Enters the game's pending result (1 cleared, 2 perfect; anything below 1
// means none) into the table below every row with equal or higher points,
// moving the lower rows down and dropping the old row 9. Returns the row the
// result took, or -1 when there was nothing to enter. pendingResult itself
// is left alone; the score dialog resets it when it closes.
int16_t EnterPendingResult(ScoreTable& table, int16_t pendingResult, int32_t score,
                           double resultDate, double resultTime);

// Places entry (No aside) into the table as a pending result enters it,
// below every row with equal or higher points, moving the lower rows down
// and dropping the old row 9, and gives the row it took. The caller has
// made sure that it beats row 9 (EntersTable).
int16_t InsertScoreEntry(ScoreTable& table, ScoreEntry entry);

// Whether a result of `points` beats the tenth row, as a cleared game must
// to enter the table.
bool EntersTable(const ScoreTable& table, int32_t points);

// Empties every row (No 0, empty texts, zero numbers).
void ClearScores(ScoreTable& table);

}  // namespace tessary
