/*
 * Tests card movement in the table model: animated slides that advance through yields, the same
 * end positions with animation off, cards dropping past the bottom edge, and the window shake when
 * the hand is turned. PaintedPositions hooks each AnimationStep yield to record where one watched
 * sprite stands, so a test can check every step as a window would paint it. Its model and watched
 * slot must be set before any move runs, because Yield reads the model's sprites.
 */
#include <gtest/gtest.h>

#include "tests/support/table_fixture.h"

namespace tessary {
namespace {

using testing::TableFixture;

// Records every position a sprite shows at a yield, as a window would paint it.
class PaintedPositions : public HeadlessWindow {
  public:
    const TableModel* model = nullptr;
    int16_t watched = 0;
    std::vector<std::pair<double, double>> seen;
    void Yield(YieldKind kind) override {
        HeadlessWindow::Yield(kind);
        const Sprite& s = model->Sprites()[watched];
        // Hidden sprites and other kinds of yield are skipped, so seen holds only the steps that
        // would be painted.
        if (kind == YieldKind::AnimationStep && s.Shown) seen.emplace_back(s.Left, s.Top);
    }
};

TEST(Moves, HandCardSlidesInHalvingStepsAndLandsExactly) {
    PaintedPositions window;
    TableModel model(window, window);
    window.model = &model;
    window.watched = 28;
    // Animated with no shake, as in the other tables here, so the yields come from the slide.
    window.Options = {0, 2, 1};
    Game game(window, std::make_unique<SeededDraws>(3));
    TableInput input(game, model, window);
    input.DealNew();
    input.Relayout();
    input.PressCard(28, PointerButton::Primary);
    ASSERT_FALSE(window.seen.empty());
    // From (592, 759) towards (1782, 859): first step half of 1190 and of 100.
    EXPECT_DOUBLE_EQ(window.seen.front().first, 592 + 595);
    EXPECT_DOUBLE_EQ(window.seen.front().second, 759 + 50);
    // Every later step moves further right and stays at or short of the target, so no step
    // overshoots it.
    for (size_t i = 1; i < window.seen.size(); ++i) {
        EXPECT_GT(window.seen[i].first, window.seen[i - 1].first);
        EXPECT_LE(window.seen[i].first, 1782);
        EXPECT_LE(window.seen[i].second, 859);
    }
    // After the last step the card sits exactly on the target rather than on a leftover fraction
    // of the halving.
    EXPECT_EQ(model.Sprites()[28].Left, 1782);
    EXPECT_EQ(model.Sprites()[28].Top, 859);
}

TEST(Moves, WithoutAnimationNothingYieldsAndTheEndIsTheSame) {
    std::array<Sprite, kSlotCount> ends[2];
    int steps[2];
    // The same deal and presses run once with Action 0 and once with Action 1, and every slot's
    // end position must agree between the two runs.
    for (int animated = 0; animated < 2; ++animated) {
        TableFixture t;
        t.window.Options.Action = static_cast<int16_t>(animated);
        t.Deal({{21, "C13"}, {28, "H02"}, {29, "S05"}});
        t.TurnHand();
        t.TurnHand();
        t.Press(21);
        t.Press(21);
        ends[animated] = t.model.Sprites();
        steps[animated] = t.window.AnimationSteps;
    }
    EXPECT_EQ(steps[0], 0);
    // More than ten steps shows that the animated run really slid the cards.
    EXPECT_GT(steps[1], 10);
    for (int s = 0; s < kSlotCount; ++s) {
        EXPECT_EQ(ends[0][s].Left, ends[1][s].Left);
        EXPECT_EQ(ends[0][s].Top, ends[1][s].Top);
    }
}

TEST(Moves, UnseenSlidesEndWhereTheStepsEnd) {
    struct Case {
        double left, top, tx, ty;
        int divisor;
    };
    // Starts on the target row, half a unit off it, above and below it, on the target, past it and
    // at fractions, with divisors 4 and 2.
    const std::vector<Case> cases = {
        {1782, 859, 8403, 859, 4},  {1782, 859.5, 8403, 859, 4}, {1782, 700, 8403, 859, 4},
        {1782, 1000, 8403, 859, 4}, {592, 759, 1782, 859, 2},    {592, 1100, 1782, 859, 2},
        {8403, 859, 8403, 859, 4},  {9000, 859, 8403, 859, 4},   {1782.25, 858.75, 8403, 859, 4}};
    for (const Case& c : cases) {
        std::array<Sprite, 2> ends;
        for (int animated = 0; animated < 2; ++animated) {
            HeadlessWindow window;
            window.Options.Action = static_cast<int16_t>(animated);
            TableModel model(window, window);
            model.PlaceSprite(30, c.left, c.top);
            model.SlideCard(30, c.tx, c.ty, c.divisor);
            ends[animated] = model.Sprites()[30];
        }
        EXPECT_EQ(ends[0].Left, ends[1].Left) << c.left << "," << c.top << " /" << c.divisor;
        EXPECT_EQ(ends[0].Top, ends[1].Top) << c.left << "," << c.top << " /" << c.divisor;
        EXPECT_EQ(ends[0].Shown, ends[1].Shown) << c.left << "," << c.top << " /" << c.divisor;
    }
}

TEST(Moves, DropRunsUntilBothCardsPassTheBottom) {
    TableFixture t;
    t.window.Options.Action = 1;
    t.Deal({{15, "C06"}, {21, "C13"}, {22, "D13"}, {25, "H07"}});
    t.Press(21);
    t.Press(21);
    t.Press(22);
    t.Press(22);  // 15 is uncovered now
    const int before = t.window.AnimationSteps;
    const double top15 = t.SpriteOf(15).Top;
    t.Press(15);
    t.Press(25);
    t.Press(25);
    const int steps = t.window.AnimationSteps - before;
    // Slot 15 starts higher, so it sets the number of steps; slot 25 keeps going.
    const double final15 = t.SpriteOf(15).Top;
    EXPECT_GE(final15, t.window.Height);
    // Less than one 378.75 step past the bottom means the drop stops at the first step that
    // carries the card beyond Height.
    EXPECT_LT(final15, t.window.Height + 378.75);  // no step more than needed
    // Each step falls 378.75, so the total fall matches steps × 378.75 within half a unit per
    // step.
    EXPECT_NEAR(steps * 378.75, final15 - top15, steps * 0.5);
    EXPECT_GT(t.SpriteOf(25).Top, t.SpriteOf(15).Top);
    EXPECT_EQ(t.SpriteOf(15).Left, FieldPlace(ComputeGeometry(9885, 7590), 15).Left);
}

TEST(Moves, ShakeGoesDownBackUpBackFourTimes) {
    struct Case {
        int16_t shakeValue;
        double amplitude;
    };
    // Values from an edited store are held to 1..200.
    for (const Case c : {Case{2, 16}, Case{200, 1600}, Case{500, 1600}, Case{0, 8}, Case{-7, 8}}) {
        TableFixture t;
        t.window.Options = {1, c.shakeValue, 0};
        t.window.Top = 3000;
        t.Deal({});
        t.TurnHand();
        // The window top goes +a (down), back, −a, back, then repeats once and ends where it
        // began.
        const std::vector<double> expected = {3000 + c.amplitude, 3000, 3000 - c.amplitude, 3000,
                                              3000 + c.amplitude, 3000, 3000 - c.amplitude, 3000};
        EXPECT_EQ(t.window.WindowTops, expected) << c.shakeValue;
    }
}

TEST(Moves, NoShakeWhenOffMinimisedOrMaximised) {
    for (int variant = 0; variant < 4; ++variant) {
        TableFixture t;
        // Variant 0 has the shake off, 3 uses mode 2, 1 is minimised and 2 maximised, and none of
        // them may move the window.
        t.window.Options = {static_cast<int16_t>(variant == 0 ? 0 : variant == 3 ? 2 : 1), 10, 0};
        t.window.IsMinimized = variant == 1;
        t.window.IsMaximized = variant == 2;
        t.Deal({});
        t.TurnHand();
        EXPECT_TRUE(t.window.WindowTops.empty()) << variant;
        // The turn still costs its 10 points, so only the shake is skipped.
        EXPECT_EQ(t.state.Score, -10);
    }
}

}  // namespace
}  // namespace tessary
