// Presses on the table reach the game as the sprite under the pointer.
#include <gtest/gtest.h>

#include "tests/window/window_harness.h"

namespace tessary {
namespace {

using testing::DeckWith;
using testing::WindowHarness;

class WindowPointer : public ::testing::Test {
  protected:
    void SetUp() override {
        h.Open();
        h.Deal(DeckWith({{21, "S13"}, {22, "H06"}, {23, "C07"}, {24, "D05"}, {27, "S09"}}));
    }
    const GameState& State() { return h.State(); }
    WindowHarness h;
};

TEST_F(WindowPointer, PressReachesTheTopmostSpriteUnderThePointer) {
    // Slot 27 of the bottom row lies over slot 20 of the row above: a point
    // inside both belongs to slot 27.
    const PixelRect over = h.Model().SpritePixels(27);
    const PixelRect under = h.Model().SpritePixels(20);
    ASSERT_TRUE(under.Contains(over.X + 3, over.Y + 3));
    h.PressAt({over.X + 3, over.Y + 3});
    EXPECT_EQ(State().Picked[27], true);
    EXPECT_EQ(State().Picked[20], false);
    // Where only slot 20 shows, the press reaches the face-down card and
    // picks nothing.
    h.Press(20);
    EXPECT_EQ(State().Picked[20], false);
    EXPECT_EQ(State().Picked[27], true);
}

TEST_F(WindowPointer, PressOnBareTableDoesNothing) {
    h.PressAt({2, h.Table().height() - 3});
    EXPECT_FALSE(h.Window().Menu().GameRetry->isEnabled());
}

TEST_F(WindowPointer, ButtonsReachTheGameAsOneTwoAndThree) {
    h.Press(22, Qt::LeftButton);
    EXPECT_EQ(State().Picked[22], true);
    EXPECT_TRUE(h.Model().Sprites()[22].Picture.Inverted);
    // The secondary button unpicks the card and shows it in normal colours.
    h.Press(22, Qt::RightButton);
    EXPECT_EQ(State().Picked[22], false);
    EXPECT_FALSE(h.Model().Sprites()[22].Picture.Inverted);
    // Any other button: bookkeeping only, no pick.
    h.Press(23, Qt::MiddleButton);
    EXPECT_EQ(State().Picked[23], false);
    EXPECT_TRUE(h.Window().Menu().GameRetry->isEnabled());
    // A secondary press on the hand leaves it face down.
    h.PressAt(h.HandSpotPoint(), Qt::RightButton);
    EXPECT_TRUE(h.Model().Sprites()[28].Picture.Back);
    EXPECT_EQ(State().CurrentCard, "");
}

TEST_F(WindowPointer, SecondPressOnAPairRemovesBoth) {
    h.Press(22);
    h.Press(23);
    h.Press(23);
    EXPECT_FALSE(h.Model().Sprites()[22].Shown);
    EXPECT_FALSE(h.Model().Sprites()[23].Shown);
    EXPECT_EQ(State().FieldCount, 26);
}

TEST_F(WindowPointer, ThirdPickBeepsAndKeepsBoth) {
    h.Press(22);
    h.Press(24);
    const int beeps = h.Beeps;
    h.Press(27);
    EXPECT_EQ(h.Beeps, beeps + 1);
    EXPECT_EQ(State().Picked[22], true);
    EXPECT_EQ(State().Picked[24], true);
    EXPECT_EQ(State().Picked[27], false);
}

TEST_F(WindowPointer, DoublePressOnAKingRemovesIt) {
    h.DoublePress(21);
    EXPECT_FALSE(h.Model().Sprites()[21].Shown);
    EXPECT_EQ(State().FieldCount, 27);
    EXPECT_EQ(State().Score, 30);
}

TEST_F(WindowPointer, DoublePressOnTheSecondCardOfAPairRemovesThePair) {
    h.Press(22);
    h.DoublePress(23);
    EXPECT_FALSE(h.Model().Sprites()[22].Shown);
    EXPECT_FALSE(h.Model().Sprites()[23].Shown);
}

TEST_F(WindowPointer, DoublePressOnALoneCardPicksAndUnpicksIt) {
    h.DoublePress(24);
    EXPECT_EQ(State().Picked[24], false);
    EXPECT_TRUE(h.Model().Sprites()[24].Shown);
    EXPECT_FALSE(h.Model().Sprites()[24].Picture.Inverted);
}

TEST_F(WindowPointer, DoubleClickEventOnAnUnpickedCardDoesNothing) {
    QTest::mouseDClick(&h.Table(), Qt::LeftButton, {}, h.PointOn(21));
    EXPECT_TRUE(h.Model().Sprites()[21].Shown);
    EXPECT_EQ(State().Picked[21], false);
}

TEST_F(WindowPointer, HandSpotTakesPressesOnlyUncoveredAndEnabled) {
    // The full hand covers the spot: the press turns the top card.
    h.TurnHand();
    EXPECT_EQ(State().CurrentCard, State().Deck[28]);
    for (int turn = 1; turn < 24; ++turn) h.TurnHand();
    ASSERT_EQ(h.Model().Spot().Mark, Marker::NextPass);
    ASSERT_TRUE(h.Model().Spot().Enabled);
    EXPECT_EQ(State().HandCount, 1);  // the current card
    EXPECT_EQ(State().DiscardCount, 23);
    // The uncovered, enabled spot starts the next pass.
    h.PressAt(h.HandSpotPoint());
    EXPECT_EQ(State().HandCount, 24);
    EXPECT_EQ(State().DiscardCount, 0);
    EXPECT_EQ(State().CurrentCard, "");
    EXPECT_EQ(h.Model().SpriteAt(h.HandSpotPoint().x(), h.HandSpotPoint().y()), 28);
}

TEST_F(WindowPointer, DisabledHandSpotIgnoresPresses) {
    for (int pass = 0; pass < 3; ++pass) {
        for (int turn = 0; turn < 24; ++turn) h.TurnHand();
        if (pass < 2) h.PressAt(h.HandSpotPoint());
    }
    ASSERT_EQ(h.Model().Spot().Mark, Marker::End);
    ASSERT_FALSE(h.Model().Spot().Enabled);
    const int discard = State().DiscardCount;
    h.PressAt(h.HandSpotPoint());
    EXPECT_EQ(State().DiscardCount, discard);
    EXPECT_NE(State().CurrentCard, "");
}

}  // namespace
}  // namespace tessary
