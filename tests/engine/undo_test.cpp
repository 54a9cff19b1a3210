#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/support/table_fixture.h"

namespace tessary {
namespace {

using testing::TableFixture;

TEST(Undo, FieldKingRisesBackAndCoversWhatItFreed) {
    TableFixture t;
    t.Deal({{21, "C13"}, {22, "D13"}});
    t.Press(21);
    t.Press(21);
    t.Press(22);
    t.Press(22);
    ASSERT_EQ(t.state.Covered[15], false);
    const Sprite before = t.SpriteOf(22);
    // What shows while the table lets the window paint during the undo.
    std::vector<bool> freedCardShowsItsBack;
    t.window.OnYield = [&](YieldKind) {
        freedCardShowsItsBack.push_back(t.SpriteOf(15).Picture.Back);
    };
    t.input.Command(TableCommand::Undo);
    EXPECT_TRUE(t.state.OnTable[22]);
    EXPECT_TRUE(t.SpriteOf(22).Shown);
    EXPECT_EQ(t.SpriteOf(22).Top, 5316);
    EXPECT_EQ(t.SpriteOf(22).Left, before.Left);
    EXPECT_EQ(t.state.FieldCount, 27);
    EXPECT_EQ(t.state.Covered[15], true);
    EXPECT_TRUE(t.SpriteOf(15).Picture.Back);
    EXPECT_EQ(t.state.Score, 30);
    EXPECT_FALSE(t.model.UndoEnabled());
    EXPECT_EQ(t.state.LastMove.Kind, MoveKind::None);
    // The freed card turns face down during the undo, before the king has
    // risen back over it, and stays so.
    ASSERT_FALSE(freedCardShowsItsBack.empty());
    EXPECT_FALSE(freedCardShowsItsBack.front());
    EXPECT_TRUE(freedCardShowsItsBack.back());
    EXPECT_TRUE(std::is_sorted(freedCardShowsItsBack.begin(), freedCardShowsItsBack.end()));
}

TEST(Undo, RetriedKingTakesBackHalfPoints) {
    TableFixture t;
    t.Deal({{21, "C13"}});
    t.Press(21);
    t.Run([&](Game& g) { return g.Retry(); });
    t.Press(21);
    t.Press(21);
    EXPECT_EQ(t.state.Score, 15);
    t.Run([&](Game& g) { return g.mnuGameUndo_Click(); });
    EXPECT_EQ(t.state.Score, 0);
}

TEST(Undo, CurrentKingReturnsAsTheCurrentCard) {
    TableFixture t;
    t.Deal({{28, "H05"}, {29, "S13"}});
    t.TurnHand();
    t.TurnHand();
    t.Press(29);
    t.Press(29);
    EXPECT_EQ(t.state.CurrentCard, "");
    t.Run([&](Game& g) { return g.mnuGameUndo_Click(); });
    EXPECT_EQ(t.state.CurrentCard, "S13");
    EXPECT_EQ(t.state.HandCount, 23);
    EXPECT_EQ(t.SpriteOf(29).Top, 859);
    EXPECT_EQ(t.SpriteOf(29).Left, 1782);
    for (int s = 0; s <= 20; ++s) EXPECT_EQ(t.state.Covered[s], true);
}

TEST(Undo, DiscardKingGoesBackOnTopOfThePile) {
    TableFixture t;
    t.Deal({{28, "H05"}, {29, "S13"}, {30, "H06"}});
    t.TurnHand();
    t.TurnHand();
    t.TurnHand();  // pile H05 S13; H06 current
    t.Press(29);
    t.Press(29);
    ASSERT_EQ(t.state.DiscardCount, 1);
    t.Run([&](Game& g) { return g.mnuGameUndo_Click(); });
    EXPECT_EQ(t.state.DiscardCount, 2);
    EXPECT_EQ(t.state.Discard[1], "S13");
    EXPECT_EQ(t.state.FieldCount, 28);
    EXPECT_EQ(t.state.CurrentCard, "H06");
    EXPECT_EQ(t.SpriteOf(29).Left, 8403);
    EXPECT_EQ(t.SpriteOf(29).Top, 859);
}

TEST(Undo, PairOfFieldAndCurrentCardCoversAgain) {
    TableFixture t;
    t.Deal({{21, "C02"}, {22, "D10"}, {28, "H11"}, {29, "S03"}});
    t.TurnHand();
    t.TurnHand();  // H11 on the pile, S03 current
    t.Press(21);
    t.Press(28);
    t.Press(28);  // C02 with H11 from the pile
    t.Press(22);
    t.Press(29);
    t.Press(29);  // D10 with the current S03: slot 15 comes free
    ASSERT_EQ(t.state.Covered[15], false);
    const int32_t score = t.state.Score;
    t.Run([&](Game& g) { return g.mnuGameUndo_Click(); });
    EXPECT_EQ(t.state.Covered[15], true);
    EXPECT_TRUE(t.SpriteOf(15).Picture.Back);
    EXPECT_EQ(t.state.CurrentCard, "S03");
    EXPECT_EQ(t.state.FieldCount, 27);
    EXPECT_EQ(t.state.HandCount, 23);
    EXPECT_EQ(t.state.Score, score - 60);
    EXPECT_EQ(t.SpriteOf(22).Top, 5316);
    EXPECT_EQ(t.SpriteOf(29).Top, 859);
    EXPECT_EQ(t.SpriteOf(29).Left, 1782);
}

TEST(Undo, FirstTurnSlidesBackAlone) {
    TableFixture t;
    t.Deal({});
    t.TurnHand();
    t.Run([&](Game& g) { return g.mnuGameUndo_Click(); });
    EXPECT_EQ(t.state.Hand[0], t.state.Deck[28]);
    EXPECT_EQ(t.state.CurrentCard, "");
    EXPECT_EQ(t.state.HandCount, 24);
    EXPECT_EQ(t.state.DiscardCount, 0);
    EXPECT_EQ(t.state.Covered[28], true);
    EXPECT_TRUE(t.SpriteOf(28).Picture.Back);
    EXPECT_EQ(t.SpriteOf(28).Left, 592);
    EXPECT_EQ(t.SpriteOf(28).Top, 759);
    EXPECT_EQ(t.state.Score, -10);
    EXPECT_FALSE(t.model.UndoEnabled());
    t.TurnHand();  // the same card turns again
    EXPECT_EQ(t.state.CurrentCard, t.state.Deck[28]);
}

TEST(Undo, SecondTurnBringsTheCurrentCardBackFromThePile) {
    TableFixture t;
    t.Deal({});
    t.TurnHand();
    t.TurnHand();
    t.Run([&](Game& g) { return g.mnuGameUndo_Click(); });
    EXPECT_EQ(t.state.CurrentCard, t.state.Deck[28]);
    EXPECT_EQ(t.state.Hand[1], t.state.Deck[29]);
    EXPECT_EQ(t.state.HandCount, 24);
    EXPECT_EQ(t.state.DiscardCount, 0);
    EXPECT_EQ(t.SpriteOf(28).Left, 1782);
    EXPECT_EQ(t.SpriteOf(28).Top, 859);
    EXPECT_EQ(t.SpriteOf(29).Left, 592);
}

TEST(Undo, LastTurnOfAPassGivesThePassBack) {
    TableFixture t;
    t.Deal({});
    for (int i = 0; i < 24; ++i) t.TurnHand();
    ASSERT_EQ(t.state.PassesLeft, 2);
    t.Run([&](Game& g) { return g.mnuGameUndo_Click(); });
    EXPECT_EQ(t.state.PassesLeft, 3);
    EXPECT_EQ(t.state.Hand[23], t.state.Deck[51]);
    // The marker stays; the returned card lies over the spot.
    EXPECT_EQ(t.model.Spot().Mark, Marker::NextPass);
    EXPECT_EQ(t.model.SpriteAt(t.model.HandSpotPixels().X + 5, t.model.HandSpotPixels().Y + 5), 51);
}

TEST(Undo, NotOfferedAfterPicksNewPassOrTheEnd) {
    TableFixture t;
    t.Deal({{21, "C13"}, {22, "H05"}});
    t.Press(21);
    t.Press(21);
    ASSERT_TRUE(t.model.UndoEnabled());
    t.Press(22);  // a pick takes the undo away
    EXPECT_FALSE(t.model.UndoEnabled());
    t.Run([&](Game& g) { return g.mnuGameUndo_Click(); });  // ignored: nothing recorded
    EXPECT_FALSE(t.state.OnTable[21]);
}

TEST(Undo, AnimatedUndoStepsTowardsTheRecordedPlaces) {
    TableFixture t;
    t.window.Options.Action = 1;
    t.Deal({{21, "C13"}});
    t.Press(21);
    t.Press(21);
    const int dropSteps = t.window.AnimationSteps;
    EXPECT_GT(dropSteps, 0);
    const double fallen = t.SpriteOf(21).Top;
    std::vector<double> tops;  // where the king shows at each step
    t.window.OnYield = [&](YieldKind kind) {
        if (kind == YieldKind::AnimationStep) tops.push_back(t.SpriteOf(21).Top);
    };
    t.input.Command(TableCommand::Undo);
    // It rises in steps of at most a quarter of its height, never back
    // down, and lands on its row.
    ASSERT_GT(tops.size(), 2u);
    double previous = fallen;
    for (const double top : tops) {
        EXPECT_LT(top, previous);
        EXPECT_LE(previous - top, 1515.0 / 4);
        previous = top;
    }
    EXPECT_EQ(tops.back(), 5316);
    EXPECT_EQ(t.SpriteOf(21).Top, 5316);
}

}  // namespace
}  // namespace tessary
