#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/game_host.h"
#include "table/model/table_host.h"
#include "table/model/window_port.h"

namespace tessary {

// A window and the program around it that exist only in memory: it records
// what the table and the game ask of them and answers with values a test or
// the replay tool sets. Its score table keeps only points, which is all the
// game reads of it.
class HeadlessWindow : public WindowPort, public GameHost, public TableHost {
  public:
    HeadlessWindow();

    // What a test sets.
    Settings Options = kDefaultSettings;
    ResultStamp Clock{45000, 0.5};  // a fixed "now"
    double Width = 9885;
    double Height = 7590;
    bool IsMinimized = false;
    bool IsMaximized = false;
    bool IsVisible = true;
    // Which freshly shuffled decks the game deals; any when empty.
    std::function<bool(const std::array<CardCode, kSlotCount>&)> DealsDeck;
    double Top = 1500;
    // Outer size minus client size: frame, title and menu bar.
    double FrameWidth = 120;
    double FrameHeight = 690;

    // Called at every yield, before it is counted: what a window would
    // paint there, a test may look at.
    std::function<void(YieldKind)> OnYield;

    // What the game did.
    int Beeps = 0;
    int AnimationSteps = 0;
    int PlainYields = 0;
    int MenuChanges = 0;
    int ScoreDialogs = 0;
    PendingResult LastPendingResult = PendingResult::None;  // what the score dialog was opened with
    std::vector<double> WindowTops;                         // every top the window was moved to
    std::array<int32_t, 10> TopTen{};                       // points of the score rows, best first

    // WindowPort
    void Yield(YieldKind kind) override;
    void MenusChanged() override { ++MenuChanges; }
    double ClientWidth() const override { return Width; }
    double ClientHeight() const override { return Height; }
    bool Minimized() const override { return IsMinimized; }
    bool Maximized() const override { return IsMaximized; }
    bool Visible() const override { return IsVisible; }
    TwipSize OuterSize() const override { return {Width + FrameWidth, Height + FrameHeight}; }
    void SetOuterSize(TwipSize size) override;
    double WindowTop() const override { return Top; }
    void SetWindowTop(double top) override;
    // A rough fit: each character a little more than half its size wide.
    TwipSize MeasureMessage(std::string_view text, int pointSize) const override;

    // GameHost
    ResultStamp Now() const override { return Clock; }
    int32_t TenthScore() const override { return TopTen[9]; }
    bool MayDeal(const std::array<CardCode, kSlotCount>& deck) override {
        return !DealsDeck || DealsDeck(deck);
    }

    // TableHost
    void Beep() override { ++Beeps; }
    Settings CurrentSettings() const override { return Options; }
    // The dialog opens and is confirmed at once: the result is entered as
    // the score table enters it (base/score_rank.h) and the pending result
    // is consumed.
    void OpenScoreDialog(GameState& state) override;
};

}  // namespace tessary
