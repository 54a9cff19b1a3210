/*
 * Checks turning the hand. The first turn fills the current card, each later turn moves the
 * current card onto the discard pile and turns the next one, and every turn costs 10 points.
 * Pressing the base spot once the hand is empty gathers the pile back face down, in deck order,
 * for another pass, until the passes run out. The tests also cover a turn refused while a card is
 * picked, what gathering does to removed and picked cards, and the end marker shown when nothing
 * is left to turn.
 */
#include <gtest/gtest.h>

#include "tests/support/table_fixture.h"

namespace tessary {
namespace {

using testing::TableFixture;

TEST(Hand, FirstTurnsFillCurrentCardThenDiscardPile) {
    TableFixture t;
    t.Deal({});
    t.TurnHand();
    // The first turned card leaves Hand[0] for CurrentCard, not the pile, so HandCount stays 24
    // and DiscardCount stays 0.
    EXPECT_EQ(t.state.HandCount, 24);
    EXPECT_EQ(t.state.DiscardCount, 0);
    EXPECT_EQ(t.state.Score, -10);
    EXPECT_EQ(t.state.CurrentCard, t.state.Deck[28]);
    EXPECT_EQ(t.state.Hand[0], "");
    EXPECT_EQ(t.state.Covered[28], false);
    EXPECT_FALSE(t.SpriteOf(28).Picture.Back);
    // The first turn records one card, slot 28 from the hand, with no second card (-1, None).
    const LastMoveRecord& first = t.state.LastMove;
    EXPECT_EQ(first.Kind, MoveKind::Turn);
    EXPECT_EQ(first.Card1, 28);
    EXPECT_EQ(first.From1, CardOrigin::Hand);
    EXPECT_EQ(first.Card2, -1);
    EXPECT_EQ(first.From2, CardOrigin::None);
    t.TurnHand();
    // The second turn moves slot 28 from the current card to the pile, which the record notes as
    // Card2 with origin Current.
    EXPECT_EQ(t.state.HandCount, 23);
    EXPECT_EQ(t.state.DiscardCount, 1);
    EXPECT_EQ(t.state.Discard[0], t.state.Deck[28]);
    EXPECT_EQ(t.state.LastMove.Card2, 28);
    EXPECT_EQ(t.state.LastMove.From2, CardOrigin::Current);
    // The card going to the pile is in front of everything.
    EXPECT_EQ(t.model.StackingOrder().back(), 28);
}

// With a field card picked, a press on the hand beeps and changes nothing: no card turns, no
// points are lost and there is nothing to undo.
TEST(Hand, TurningWhileACardIsPickedIsRefused) {
    TableFixture t;
    t.Deal({{21, "H05"}});
    t.Press(21);
    t.Press(28);
    EXPECT_EQ(t.window.Beeps, 1);
    EXPECT_EQ(t.state.CurrentCard, "");
    EXPECT_EQ(t.state.Score, 0);
    EXPECT_EQ(t.state.LastMove.Kind, MoveKind::None);
    EXPECT_FALSE(t.model.UndoEnabled());
}

TEST(Hand, PassesMarkersAndTheNextPass) {
    TableFixture t;
    t.Deal({});
    // 24 turns empty the hand (one fills the current card, 23 go to the pile), which spends a
    // pass: 3 becomes 2 and the spot shows the next-pass marker.
    for (int i = 0; i < 24; ++i) t.TurnHand();
    EXPECT_EQ(t.state.PassesLeft, 2);
    EXPECT_EQ(t.model.Spot().Mark, Marker::NextPass);
    EXPECT_TRUE(t.model.Spot().Enabled);
    EXPECT_EQ(t.model.Labels()[3].Text(), "回数 : 1 回目");
    EXPECT_TRUE(t.model.UndoEnabled());
    // Gathering cannot be undone: Undo is disabled and LastMove cleared, and every hand slot
    // returns face down holding its own deck code.
    t.Run([&](Game& g) { return g.picBase_Click(); });
    EXPECT_FALSE(t.model.UndoEnabled());
    EXPECT_EQ(t.state.LastMove.Kind, MoveKind::None);
    EXPECT_EQ(t.state.HandCount, 24);
    EXPECT_EQ(t.state.DiscardCount, 0);
    EXPECT_EQ(t.state.CurrentCard, "");
    EXPECT_EQ(t.model.Labels()[3].Text(), "回数 : 2 回目");
    for (int s = kFirstHandSlot; s <= kLastSlot; ++s) {
        EXPECT_EQ(t.state.Covered[s], true);
        EXPECT_TRUE(t.SpriteOf(s).Picture.Back);
        EXPECT_EQ(t.state.Hand[s - kFirstHandSlot], t.state.Deck[s]);
    }
    EXPECT_EQ(t.model.StackingOrder().back(), 28);
    t.TurnHand();
    // The second pass turns the cards in the same order, starting again from Deck[28].
    EXPECT_EQ(t.state.CurrentCard, t.state.Deck[28]);  // same order as the first pass
    // This ends the second pass and gathers; 24 more turns use up the last pass, so the spot shows
    // the end marker and is disabled.
    for (int i = 1; i < 24; ++i) t.TurnHand();
    t.Run([&](Game& g) { return g.picBase_Click(); });
    for (int i = 0; i < 24; ++i) t.TurnHand();
    EXPECT_EQ(t.state.PassesLeft, 0);
    EXPECT_EQ(t.model.Spot().Mark, Marker::End);
    EXPECT_FALSE(t.model.Spot().Enabled);
    t.Run([&](Game& g) { return g.picBase_Click(); });  // a disabled spot takes no press
    // The disabled spot ignored the press: the pile still holds its 23 cards, with the 24th as the
    // current card.
    EXPECT_EQ(t.state.DiscardCount, 23);
}

TEST(Hand, RemovedCardsAreNotGatheredAndGatheredCardsLosePicks) {
    TableFixture t;
    // A king at slot 28 is turned and removed on the first pass, so the pile that is gathered
    // lacks it.
    t.Deal({{28, "S13"}});
    t.TurnHand();
    t.Press(28);
    t.Press(28);  // the king goes
    for (int i = 1; i < 24; ++i) t.TurnHand();
    ASSERT_TRUE(t.model.Spot().Enabled);
    // Pick the top of the pile and the current card is not a pair: pick one.
    const int current = CurrentCardSlot(t.state);
    t.Press(current);
    ASSERT_EQ(t.state.Picked[current], true);
    t.Run([&](Game& g) { return g.picBase_Click(); });
    // Gathering skips the removed king: HandCount drops to 23, Hand[0] stays empty and Hand[1]
    // holds Deck[29].
    EXPECT_EQ(t.state.HandCount, 23);
    EXPECT_FALSE(t.state.OnTable[28]);
    EXPECT_EQ(t.state.Picked[current], false);
    EXPECT_EQ(t.state.Hand[0], "");
    EXPECT_EQ(t.state.Hand[1], t.state.Deck[29]);
    // Gathering clears picks, so no card is left both picked and face down.
    for (int s = 0; s < kSlotCount; ++s) EXPECT_FALSE(t.state.Picked[s] && t.state.Covered[s]);
    // The gathered card comes back face down and unpicked in the next pass.
    t.TurnHand();
    t.TurnHand();
    // The card picked before gathering turns up again without its inverted look.
    EXPECT_FALSE(t.SpriteOf(29).Picture.Inverted);
}

TEST(Hand, LastCardAloneShowsTheEndMarkerThoughPassesRemain) {
    // A king, then eleven pairs that leave the table as soon as both are up,
    // then one last card that turns with nothing else outside the field.
    const std::array<const char*, 24> cards = {
        "C13", "C06", "C07", "D06", "D07", "H06", "H07", "S06", "S07", "C05", "C08", "D05",
        "D08", "H05", "H08", "S05", "S08", "C04", "C09", "D04", "D09", "H04", "H09", "S04"};
    std::map<int, CardCode> placed;
    for (int i = 0; i < 24; ++i) placed[28 + i] = cards[i];
    TableFixture t;
    t.Deal(placed);
    t.TurnHand();
    t.Press(28);
    t.Press(28);
    // Each round turns two cards, so the first lands on the pile and the second is current; the
    // top is picked, the current card picked, and a second press on it removes the pair.
    for (int i = 0; i < 11; ++i) {
        t.TurnHand();
        t.TurnHand();
        const int top = DiscardTopSlot(t.state);
        const int current = CurrentCardSlot(t.state);
        t.Press(top);
        t.Press(current);
        t.Press(current);
        ASSERT_FALSE(t.state.OnTable[current]) << i;
    }
    ASSERT_EQ(t.state.HandCount + t.state.DiscardCount, 1);
    // Turning the last card leaves nothing to gather, so the end marker shows and the spot is
    // disabled although PassesLeft is still 2.
    t.TurnHand();
    EXPECT_EQ(t.state.PassesLeft, 2);
    EXPECT_EQ(t.model.Spot().Mark, Marker::End);
    EXPECT_FALSE(t.model.Spot().Enabled);
}

}  // namespace
}  // namespace tessary
