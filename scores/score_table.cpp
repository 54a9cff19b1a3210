/*
 * Fills the ten-row score table. A pending result becomes an unnamed, dated entry, and
 * InsertScoreEntry puts any entry at the row ScoreRowFor picks from the current points, pushing
 * the rows beneath it down by one.
 */
#include "scores/score_table.h"

#include "base/score_rank.h"

namespace tessary {

int16_t EnterPendingResult(ScoreTable& table, int16_t pendingResult, int32_t score,
                           double resultDate, double resultTime) {
    if (pendingResult < 1) return -1;

    ScoreEntry entry;
    entry.Name = QString();
    entry.Date = resultDate;
    entry.Time = resultTime;
    entry.Point = score;
    // Only kPendingPerfect marks the entry; a plain clear (1) or any other code of 1 or more
    // leaves Status empty.
    entry.Status = pendingResult == kPendingPerfect ? kPerfectStatus : QString();
    return InsertScoreEntry(table, entry);
}

int16_t InsertScoreEntry(ScoreTable& table, ScoreEntry entry) {
    std::array<int32_t, kScoreRows> points{};
    for (int n = 0; n < kScoreRows; ++n) points[n] = table[n].Point;
    const int row = ScoreRowFor(points, entry.Point);
    // The rows below move down one; the old row 9 is overwritten.
    for (int n = kScoreRows - 2; n >= row; --n) {
        ScoreEntry moved = table[n];
        // Rows never used keep No 0 as they move, so the in-use mark travels with the row.
        moved.No = table[n].No > 0 ? static_cast<int16_t>(n + 1) : int16_t{0};
        table[n + 1] = moved;
    }
    entry.No = static_cast<int16_t>(row == 0 ? 1 : row);
    table[row] = entry;
    return static_cast<int16_t>(row);
}

bool EntersTable(const ScoreTable& table, int32_t points) {
    // Strictly greater: a tie with the tenth row does not enter.
    return table[kScoreRows - 1].Point < points;
}

void ClearScores(ScoreTable& table) {
    table.fill(ScoreEntry{});
}

}  // namespace tessary
