// The named questions of the engine: which cards can be played, which
// removals they allow, where a card lies, how many are picked, when the
// game-over test runs, what the hand spot offers, what a removal and a clear
// are worth.
#include <gtest/gtest.h>

#include <random>

#include "engine/points.h"
#include "engine/queries.h"
#include "tests/support/auto_player.h"
#include "tests/support/table_fixture.h"

namespace tessary {
namespace {

using testing::TableFixture;

// 21 + 22 total 13 (they free 15); 28 and 29 are the first hand cards.
void DealAndPlayALittle(TableFixture& t) {
    t.Deal({{21, "H05"}, {22, "S08"}, {15, "D02"}, {23, "C11"}, {28, "H09"}, {29, "S04"}});
    t.Press(21);
    t.Press(22);
    t.Press(22);  // 21 and 22 go, 15 turns face up
    t.Press(28);  // H09 is the current card
    t.Press(29);  // S04 current, H09 on the discard pile
}

TEST(Queries, PlayableCardsAreFaceUpFieldCardsTheCurrentCardAndTheTopOfThePile) {
    TableFixture t;
    DealAndPlayALittle(t);
    struct Case {
        int16_t slot;
        bool playable;
        const char* why;
    };
    const std::vector<Case> cases = {
        {21, false, "removed"},          {15, true, "freed by 21 and 22"},
        {16, false, "covered by 23"},    {23, true, "bottom row"},
        {0, false, "top of the field"},  {28, true, "top of the discard pile"},
        {29, true, "current card"},      {30, false, "face down in the hand"},
        {51, false, "last in the hand"}, {-1, false, "no slot"},
        {52, false, "no slot"}};
    for (const Case& c : cases) EXPECT_EQ(IsPlayable(t.game, c.slot), c.playable) << c.why;

    const PlayableCards cards = Playable(t.game);
    std::vector<int16_t> slots(cards.Slots.begin(), cards.Slots.begin() + cards.Count);
    EXPECT_EQ(slots, (std::vector<int16_t>{15, 23, 24, 25, 26, 27, 28, 29}));

    // One more turn: H09 lies under S04 now.
    t.Press(30);
    EXPECT_FALSE(IsPlayable(t.game, 28));
    EXPECT_TRUE(IsPlayable(t.game, 29));
    EXPECT_TRUE(IsPlayable(t.game, 30));
}

TEST(Queries, WhereCardsLie) {
    TableFixture t;
    EXPECT_EQ(PickedCount(t.state), 0);
    DealAndPlayALittle(t);
    EXPECT_EQ(CurrentCardSlot(t.state), 29);
    EXPECT_EQ(DiscardTopSlot(t.state), 28);
    EXPECT_EQ(TopHandSlot(t.state), 30);
    EXPECT_EQ(SlotOfHandCard(t.state, "S04"), 29);
    EXPECT_EQ(SlotOfHandCard(t.state, t.state.Deck[51]), 51);
    EXPECT_EQ(SlotOfHandCard(t.state, "C11"), kNoSlot);  // a field card
    EXPECT_EQ(SlotOfHandCard(t.state, ""), kNoSlot);
    EXPECT_TRUE(IsTopOfHand(t.state, 30));
    EXPECT_FALSE(IsTopOfHand(t.state, 31));
    EXPECT_TRUE(IsTopOfDiscard(t.state, 28));
    EXPECT_FALSE(IsTopOfDiscard(t.state, 29));
    t.Press(23);
    t.Press(15);
    EXPECT_EQ(PickedCount(t.state), 2);

    // A fresh deal: nothing turned, nothing on the pile.
    TableFixture fresh;
    fresh.Deal({});
    EXPECT_EQ(CurrentCardSlot(fresh.state), kNoSlot);
    EXPECT_EQ(DiscardTopSlot(fresh.state), kNoSlot);
    EXPECT_EQ(TopHandSlot(fresh.state), 28);
}

TEST(Queries, RemovalsKingsFirstThenPairsByTheirSlots) {
    TableFixture t;
    // Bottom row: 4, K, 9, 6, K, 7, 9; the current card will be a 4.
    t.Deal({{21, "H04"},
            {22, "S13"},
            {23, "C09"},
            {24, "D06"},
            {25, "H13"},
            {26, "S07"},
            {27, "D09"},
            {28, "S04"}});
    t.Press(28);
    const RemovalList removals = PossibleRemovals(t.game);
    const std::vector<Removal> expected = {{22, kNoSlot}, {25, kNoSlot}, {21, 23}, {21, 27},
                                           {23, 28},      {24, 26},      {27, 28}};
    EXPECT_EQ(std::vector<Removal>(removals.begin(), removals.end()), expected);
    EXPECT_TRUE(AnyRemovalPossible(t.game));
}

TEST(Queries, AnyRemovalPossibleSaysWhetherTheListIsEmpty) {
    std::mt19937 rng(77);
    int none = 0;
    for (int gameNo = 0; gameNo < 200; ++gameNo) {
        TableFixture t;
        t.Run([&](Game& g) { return g.NewGame(); });
        AutoPlayer player(t.table, rng());
        for (int step = 0; step < 200 && !t.state.GameOverFlag; ++step) {
            ASSERT_EQ(AnyRemovalPossible(t.game), !PossibleRemovals(t.game).empty());
            none += !AnyRemovalPossible(t.game);
            player.Step();
        }
    }
    EXPECT_GT(none, 0);
}

TEST(Queries, WhenTheGameOverTestRuns) {
    struct Case {
        int handCardsLeft;
        bool currentShowing;
        int passesLeft;
        bool due;
    };
    const std::vector<Case> cases = {
        {24, false, 3, false}, {1, true, 2, true},  {1, false, 2, false}, {2, true, 1, false},
        {0, false, 2, true},   {5, false, 0, true}, {5, true, 0, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(GameOverTestDue(c.handCardsLeft, c.currentShowing, c.passesLeft), c.due)
            << c.handCardsLeft << " " << c.currentShowing << " " << c.passesLeft;
    }
}

TEST(Queries, WhatTheHandSpotOffersAfterTheLastTurn) {
    EXPECT_EQ(MarkerAfterLastTurn(2, 24), Marker::NextPass);
    EXPECT_EQ(MarkerAfterLastTurn(1, 2), Marker::NextPass);
    EXPECT_EQ(MarkerAfterLastTurn(0, 24), Marker::End);  // no pass left
    EXPECT_EQ(MarkerAfterLastTurn(2, 1), Marker::End);   // the only hand card left
}

}  // namespace
}  // namespace tessary
