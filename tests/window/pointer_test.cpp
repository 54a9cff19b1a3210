// Presses on the table reach the game as the sprite under the pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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

// Sequences of pointer presses, as the toolkit delivers them, reach the
// rules whole: what the rules then do is tested with the rules; here only
// that each press and double press arrives, once, on the right card.
TEST_F(WindowPointer, PressSequencesReachTheRules) {
    struct Step {
        int16_t slot;
        bool twice;  // a double press
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<int16_t> gone;    // cards taken off
        std::vector<int16_t> picked;  // cards left picked
        int beeps;
    };
    const std::vector<Case> cases = {
        {"a pair, confirmed by a second press",
         {{22, false}, {23, false}, {23, false}},
         {22, 23},
         {},
         0},
        {"a third pick", {{22, false}, {24, false}, {27, false}}, {}, {22, 24}, 1},
        {"a king, double pressed", {{21, true}}, {21}, {}, 0},
        {"a pair, its second card double pressed", {{22, false}, {23, true}}, {22, 23}, {}, 0},
        {"a lone card, double pressed", {{24, true}}, {}, {}, 0},
    };
    for (const Case& c : cases) {
        h.Deal(DeckWith({{21, "S13"}, {22, "H06"}, {23, "C07"}, {24, "D05"}, {27, "S09"}}));
        const int beeps = h.Beeps;
        for (const Step& step : c.steps) {
            if (step.twice) {
                h.DoublePress(step.slot);
            } else {
                h.Press(step.slot);
            }
        }
        for (int16_t s = 21; s <= 27; ++s) {
            const bool gone = std::count(c.gone.begin(), c.gone.end(), s) > 0;
            const bool picked = std::count(c.picked.begin(), c.picked.end(), s) > 0;
            EXPECT_EQ(h.Model().Sprites()[s].Shown, !gone) << c.name << ": slot " << s;
            EXPECT_EQ(State().Picked[s], picked) << c.name << ": slot " << s;
            EXPECT_EQ(h.Model().Sprites()[s].Picture.Inverted, picked) << c.name << ": slot " << s;
        }
        EXPECT_EQ(State().FieldCount, 28 - static_cast<int>(c.gone.size())) << c.name;
        EXPECT_EQ(h.Beeps - beeps, c.beeps) << c.name;
    }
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
