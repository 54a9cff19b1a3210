#include "scores/score_table.h"

namespace tessary {

int16_t EnterPendingResult(ScoreTable& table, int16_t pendingResult, int32_t score,
                           double resultDate, double resultTime) {
    if (pendingResult < 1) return -1;

    ScoreEntry entry;
    entry.Name = QString();
    entry.Date = resultDate;
    entry.Time = resultTime;
    entry.Point = score;
    entry.Status = pendingResult == kPendingPerfect ? kPerfectStatus : QString();

    // Walk up from the second-to-last row; the old row 9 is overwritten.
    for (int n = kScoreRows - 2; n >= 0; --n) {
        if (table[n].Point >= score) {
            entry.No = static_cast<int16_t>(n + 1);
            table[n + 1] = entry;
            return static_cast<int16_t>(n + 1);
        }
        ScoreEntry moved = table[n];
        moved.No = table[n].No > 0 ? static_cast<int16_t>(n + 1) : int16_t{0};
        table[n + 1] = moved;
        if (n == 0) {
            entry.No = 1;
            table[0] = entry;
            return 0;
        }
    }
    return -1;  // not reached: the loop always places the entry
}

void ClearScores(ScoreTable& table) {
    table.fill(ScoreEntry{});
}

}  // namespace tessary
