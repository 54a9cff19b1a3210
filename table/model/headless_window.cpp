/*
 * Stands in for a window and its host in memory: each call is counted or stored in public fields,
 * and answers come from fields a test sets.
 */
#include "table/model/headless_window.h"

#include "base/score_rank.h"

#include <algorithm>

namespace tessary {

HeadlessWindow::HeadlessWindow() = default;

void HeadlessWindow::Yield(YieldKind kind) {
    // The callback runs before the counters change; kinds other than Plain and AnimationStep are
    // counted in neither.
    if (OnYield) OnYield(kind);
    if (kind == YieldKind::Plain) {
        ++PlainYields;
    } else if (kind == YieldKind::AnimationStep) {
        ++AnimationSteps;
    }
}

void HeadlessWindow::OpenScoreDialog(const GameState& state) {
    ++ScoreDialogs;
    LastPendingResult = state.PendingResult;
    if (state.PendingResult != PendingResult::None) {
        const int row = ScoreRowFor(TopTen, state.Score);
        // Rows from the new one down to the ninth move down one, dropping the old tenth: for row
        // 7, row 8 goes to 9, row 7 to 8, then the score to row 7.
        for (int r = 9; r > row; --r) TopTen[r] = TopTen[r - 1];
        TopTen[row] = state.Score;
    }
}

void HeadlessWindow::SetOuterSize(TwipSize size) {
    Width = size.Width - FrameWidth;
    Height = size.Height - FrameHeight;
}

void HeadlessWindow::SetWindowTop(double top) {
    Top = top;
    WindowTops.push_back(top);
}

TwipSize HeadlessWindow::MeasureMessage(std::string_view text, int pointSize) const {
    int lines = 1;
    size_t longest = 0;
    size_t current = 0;
    for (char c : text) {
        if (c == '\n') {
            ++lines;
            current = 0;
        } else if (c != '\r') {
            longest = std::max(longest, ++current);
        }
    }
    const double em = pointSize * 20.0;  // twips per point
    // Example: the two lines "ab" and "cde" at 10 points give em 200 twips, so the size is 3 × 200
    // × 0.6 = 360 wide by 2 × 200 × 1.2 = 480 high.
    return {static_cast<double>(longest) * em * 0.6, lines * em * 1.2};
}

}  // namespace tessary
