/*
 * Checks picking and removing cards. A press on an uncovered card picks it and draws it inverted;
 * a further press on a picked card confirms. A king then leaves alone, two picked cards leave if
 * their ranks total 13, any other pair beeps and both are unpicked, and a lone non-king card is
 * simply unpicked. Removing field cards sweeps the field and turns face up each card whose two
 * covering cards are both gone. Hand cards pair through the current card and the top of the
 * discard pile, which stays packed, and the tests also cover the secondary and other buttons and
 * the double press.
 */
#include <gtest/gtest.h>

#include "tests/support/table_fixture.h"

namespace tessary {
namespace {

using testing::TableFixture;

TEST(Pairing, EachFieldCardIsCoveredByTwoOfTheRowBelow) {
    // Each field slot is covered by two adjacent slots of the row below; rows hold slots 0, 1–2,
    // 3–5, 6–9, 10–14, 15–20 and 21–27, so slot 3 lies under 6 and 7 and slot 15 under 21 and 22.
    const std::array<std::array<int16_t, 2>, 21> expected = {
        {{1, 2},   {3, 4},   {4, 5},   {6, 7},   {7, 8},   {8, 9},   {10, 11},
         {11, 12}, {12, 13}, {13, 14}, {15, 16}, {16, 17}, {17, 18}, {18, 19},
         {19, 20}, {21, 22}, {22, 23}, {23, 24}, {24, 25}, {25, 26}, {26, 27}}};
    for (int16_t slot = 0; slot < 21; ++slot)
        EXPECT_EQ(CoveringSlots(slot), expected[slot]) << slot;
}

TEST(Pairing, PressPicksAndSecondPressUnpicks) {
    TableFixture t;
    t.Deal({{21, "H05"}});
    t.Press(21);
    EXPECT_EQ(t.state.Picked[21], true);
    EXPECT_TRUE(t.SpriteOf(21).Picture.Inverted);
    EXPECT_EQ(t.state.FieldCount, 28);
    // A lone non-king card is unpicked by the second press: no move is recorded and nothing beeps.
    t.Press(21);
    EXPECT_EQ(t.state.Picked[21], false);
    EXPECT_FALSE(t.SpriteOf(21).Picture.Inverted);
    EXPECT_EQ(t.state.LastMove.Kind, MoveKind::None);
    EXPECT_EQ(t.window.Beeps, 0);
}

TEST(Pairing, CoveredCardIgnoresAPress) {
    TableFixture t;
    t.Deal({});
    t.Press(3);
    EXPECT_EQ(t.state.Picked[3], false);
    EXPECT_TRUE(t.SpriteOf(3).Picture.Back);
    // A press on a covered card does nothing to it, yet it still counts as touching the deal, so
    // Retry becomes enabled.
    EXPECT_TRUE(t.model.RetryEnabled());  // bookkeeping still runs
}

TEST(Pairing, KingGoesAloneAndAnotherPickStays) {
    TableFixture t;
    t.Deal({{21, "H05"}, {22, "S13"}});
    // With 21 picked, the king is picked as a second card; the next press on it removes the king
    // alone, worth 30, and leaves 21 picked.
    t.Press(21);
    t.Press(22);
    t.Press(22);
    EXPECT_FALSE(t.state.OnTable[22]);
    EXPECT_FALSE(t.SpriteOf(22).Shown);
    // A removed card's sprite ends at or below the window's bottom edge.
    EXPECT_GE(RoundTwips(t.SpriteOf(22).Top), t.window.Height);  // it fell off the table
    EXPECT_EQ(t.state.FieldCount, 27);
    EXPECT_EQ(t.state.Score, 30);
    EXPECT_EQ(t.state.Picked[21], true);
    const LastMoveRecord& move = t.state.LastMove;
    EXPECT_EQ(move.Kind, MoveKind::Removal);
    EXPECT_EQ(move.Card1, 22);
    EXPECT_EQ(move.Card2, -1);
    EXPECT_EQ(move.From1, CardOrigin::Field);
    EXPECT_EQ(move.From2, CardOrigin::None);
    EXPECT_TRUE(t.model.UndoEnabled());
}

TEST(Pairing, PairTotallingThirteenFallsAndOthersBeep) {
    TableFixture t;
    t.Deal({{21, "H04"}, {22, "C09"}, {23, "D04"}, {24, "S08"}});
    t.Press(23);
    t.Press(24);
    // Ranks 4 and 8 total 12, so the pair is refused with a beep and both cards are unpicked.
    t.Press(24);  // 4 and 8: no pair
    EXPECT_EQ(t.window.Beeps, 1);
    EXPECT_EQ(t.state.Picked[23], false);
    EXPECT_EQ(t.state.Picked[24], false);
    EXPECT_FALSE(t.SpriteOf(23).Picture.Inverted);
    EXPECT_EQ(t.state.FieldCount, 28);
    EXPECT_EQ(t.state.LastMove.Kind, MoveKind::None);
    EXPECT_FALSE(t.model.UndoEnabled());

    t.Press(21);
    t.Press(22);
    // Ranks 4 and 9 total 13: both cards go for 30 each, 60 in all, and the field count drops from
    // 28 to 26.
    t.Press(21);  // either card of the pair confirms it
    EXPECT_FALSE(t.state.OnTable[21]);
    EXPECT_FALSE(t.state.OnTable[22]);
    EXPECT_EQ(t.state.FieldCount, 26);
    EXPECT_EQ(t.state.Score, 60);
    EXPECT_EQ(t.state.LastMove.Card1, 21);
    EXPECT_EQ(t.state.LastMove.Card2, 22);
    // 21 and 22 gone: slot 15 turns face up.
    EXPECT_EQ(t.state.Covered[15], false);
    EXPECT_FALSE(t.SpriteOf(15).Picture.Back);
    // Slot 16 is still covered by slot 23.
    EXPECT_EQ(t.state.Covered[16], true);
}

TEST(Pairing, SweepUncoversOnlyWhenBothCoveringCardsAreGone) {
    TableFixture t;
    // Kings are used so each field slot can be cleared on its own, one removal at a time.
    t.Deal({{21, "C13"}, {22, "D13"}, {23, "H13"}});
    for (int s : {21, 22}) {
        t.Press(s);
        t.Press(s);
    }
    EXPECT_EQ(t.state.Covered[15], false);
    EXPECT_EQ(t.state.Covered[16], true);
    t.Press(23);
    t.Press(23);
    EXPECT_EQ(t.state.Covered[16], false);
    // Slot 16 needed both 22 and 23 gone; slot 17 still has 24 over it.
    EXPECT_EQ(t.state.Covered[17], true);  // 24 is still there
}

TEST(Pairing, PickedCardKeepsItsInvertedLookThroughASweep) {
    // Slot 15 uncovered and picked, then a field king's removal sweeps again.
    TableFixture t;
    t.Deal({{21, "C13"}, {22, "D13"}, {24, "H13"}, {15, "S05"}});
    for (int s : {21, 22}) {
        t.Press(s);
        t.Press(s);
    }
    t.Press(15);
    ASSERT_TRUE(t.SpriteOf(15).Picture.Inverted);
    // Removing the king at 24 runs another sweep while slot 15 is picked; the pick and its
    // inverted picture must survive it.
    t.Press(24);
    t.Press(24);
    EXPECT_EQ(t.state.Picked[15], true);
    EXPECT_TRUE(t.SpriteOf(15).Picture.Inverted);
    t.Press(15);  // a further press unpicks it and shows it normally
    EXPECT_EQ(t.state.Picked[15], false);
    EXPECT_FALSE(t.SpriteOf(15).Picture.Inverted);
}

TEST(Pairing, ThirdPickIsRefused) {
    TableFixture t;
    t.Deal({{21, "H02"}, {22, "H03"}, {23, "H04"}});
    t.Press(21);
    t.Press(22);
    // Two cards are already picked, so a third press beeps and leaves the two picks in place.
    t.Press(23);
    EXPECT_EQ(t.window.Beeps, 1);
    EXPECT_EQ(t.state.Picked[23], false);
    EXPECT_EQ(t.state.Picked[21], true);
    EXPECT_EQ(t.state.Picked[22], true);
}

TEST(Pairing, CurrentCardPairsWithTopDiscardWithoutASweep) {
    TableFixture t;
    t.Deal({{28, "H06"}, {29, "S07"}, {30, "D02"}});
    // Each turn costs 10, hence the -20 in the score below.
    t.TurnHand();  // H06 current
    t.TurnHand();  // H06 to the pile, S07 current
    t.Press(28);
    t.Press(29);
    // H06 and S07 total 13: the current card and the pile's top both leave, worth 60, and
    // HandCount drops to 22.
    t.Press(29);
    EXPECT_EQ(t.state.CurrentCard, "");
    EXPECT_EQ(t.state.DiscardCount, 0);
    EXPECT_EQ(t.state.HandCount, 22);
    EXPECT_EQ(t.state.Discard[0], "");
    EXPECT_EQ(t.state.LastMove.From1, CardOrigin::Current);
    EXPECT_EQ(t.state.LastMove.From2, CardOrigin::Discard);
    // Hand cards going leave the field as it was: nothing turns face down.
    for (int16_t s = 0; s < kFieldSlots; ++s) EXPECT_EQ(t.SpriteOf(s).Picture.Back, s <= 20) << s;
    EXPECT_EQ(t.state.Score, -20 + 60);
}

TEST(Pairing, DiscardPileStaysPackedAndKingFromItIsRecordedAsPrev) {
    TableFixture t;
    t.Deal({{28, "H02"}, {29, "S13"}, {30, "D03"}, {21, "C10"}});
    // Four turns put H02, S13 and D03 on the pile, with a fourth card current.
    for (int i = 0; i < 4; ++i) t.TurnHand();  // pile H02 S13 D03, a fourth card current
    ASSERT_EQ(t.state.DiscardCount, 3);
    // Only the top of the pile can be picked: the king under D03 cannot.
    t.Press(29);
    EXPECT_EQ(t.state.Picked[29], false);
    // D03 from the pile's top and C10 from the field total 13; the pile shrinks from its top and
    // stays packed, H02 then S13.
    t.Press(30);
    t.Press(21);
    t.Press(21);  // D03 with C10
    EXPECT_EQ(t.state.DiscardCount, 2);
    EXPECT_EQ(t.state.Discard[0], "H02");
    EXPECT_EQ(t.state.Discard[1], "S13");
    EXPECT_EQ(t.state.Discard[2], "");
    EXPECT_EQ(t.state.LastMove.From1, CardOrigin::Field);
    EXPECT_EQ(t.state.LastMove.From2, CardOrigin::Discard);
    // S13 is now the top of the pile and is removed alone, with Card2 left at -1.
    t.Press(29);
    t.Press(29);
    EXPECT_EQ(t.state.DiscardCount, 1);
    EXPECT_EQ(t.state.Discard[0], "H02");
    EXPECT_EQ(t.state.LastMove.From1, CardOrigin::Discard);
    EXPECT_EQ(t.state.LastMove.Card2, -1);
}

TEST(Pairing, SecondaryPressUnpicksAndLeavesFaceDownCardsDown) {
    TableFixture t;
    t.Deal({{21, "H05"}});
    t.Press(21);
    // The secondary button only unpicks: face-down cards in the field or the hand stay face down.
    t.Press(21, PointerButton::Secondary);
    EXPECT_EQ(t.state.Picked[21], false);
    EXPECT_FALSE(t.SpriteOf(21).Picture.Inverted);
    t.Press(3, PointerButton::Secondary);
    EXPECT_TRUE(t.SpriteOf(3).Picture.Back);
    t.Press(28, PointerButton::Secondary);
    EXPECT_TRUE(t.SpriteOf(28).Picture.Back);
    // The other button neither turns the hand nor picks, so HandCount stays 24.
    t.Press(28, PointerButton::Other);  // another button: bookkeeping only
    EXPECT_EQ(t.state.HandCount, 24);
}

TEST(Pairing, DoublePressConfirmsAPickedCard) {
    TableFixture t;
    t.Deal({{21, "S13"}, {22, "H05"}});
    t.Press(21);
    // The first press of a double press has already picked the king, so the double press confirms
    // and removes it.
    t.Run([&](Game& g) {
        return g.picCard_DblClick(21);
    });  // the first press of the double press picked it
    EXPECT_FALSE(t.state.OnTable[21]);
    t.Press(22);
    t.Run(
        [&](Game& g) { return g.picCard_DblClick(22); });  // a lone card: picked and unpicked again
    EXPECT_EQ(t.state.Picked[22], false);
    // Slot 23 is not picked, so a double press on it changes nothing.
    t.Run([&](Game& g) { return g.picCard_DblClick(23); });  // not picked: nothing
    EXPECT_EQ(t.state.Picked[23], false);
}

}  // namespace
}  // namespace tessary
