/*
 * Checks what a deal, a retry, a redeal for a new window size and InitGame do to the game state
 * and the table model. Each test builds a TableFixture and deals either a random deck or one with
 * chosen codes in named slots. It then drives the game through presses, through input commands, or
 * through Run with a Game method, and reads back state fields, sprites and labels. The expected
 * layout has slots 0–27 as the field, with 21–27 its face-up bottom row, and slots 28–51 as the
 * hand, dealt face down from Deck[28..51].
 */
#include <gtest/gtest.h>

#include "tests/support/table_fixture.h"

namespace tessary {
namespace {

using testing::TableFixture;

TEST(Deal, NewGameStartsFromTheInitialState) {
    TableFixture t;
    t.table.DealNew();
    EXPECT_EQ(t.state.FieldCount, 28);
    EXPECT_EQ(t.state.HandCount, 24);
    EXPECT_EQ(t.state.DiscardCount, 0);
    EXPECT_EQ(t.state.PassesLeft, 3);
    EXPECT_EQ(t.state.Score, 0);
    EXPECT_EQ(t.state.PendingResult, PendingResult::None);
    // A fresh deal compares equal to a default LastMoveRecord, so there is nothing to undo.
    EXPECT_EQ(t.state.LastMove, LastMoveRecord{});
    for (int s = 0; s < kSlotCount; ++s) {
        const bool faceUp = s >= 21 && s <= 27;
        EXPECT_EQ(t.state.Covered[s], faceUp ? false : true) << s;
        EXPECT_EQ(t.SpriteOf(s).Picture.Back, !faceUp) << s;
        EXPECT_TRUE(t.SpriteOf(s).Shown) << s;
        EXPECT_TRUE(t.state.OnTable[s]) << s;
    }
    // Hand[k] mirrors Deck[28 + k] for all 24 hand slots; the next line pins the last one,
    // Hand[23] being Deck[51].
    for (int k = 0; k < kHandSlots; ++k) EXPECT_EQ(t.state.Hand[k], t.state.Deck[28 + k]);
    EXPECT_EQ(t.state.Hand[23], t.state.Deck[51]);
    // Slot 28 is on top of everything; the hand lies over the field.
    EXPECT_EQ(t.model.StackingOrder().back(), 28);
    // Index 27 holds field slot 27 and index 28 holds hand slot 51, so the hand's entries begin
    // right after the field's with its deepest card and end with slot 28.
    EXPECT_EQ(t.model.StackingOrder()[27], 27);
    EXPECT_EQ(t.model.StackingOrder()[28], 51);
    // Nothing has been pressed yet, so Retry and Undo both start disabled.
    EXPECT_FALSE(t.model.RetryEnabled());
    EXPECT_FALSE(t.model.UndoEnabled());
    for (const StatusLabel& label : t.model.Labels()) EXPECT_TRUE(label.Shown);
}

// The first deal is laid out before the window has its final size; dealt
// again while untouched, the same cards lie where the layout puts them for
// the size the table has now.
TEST(Deal, RedealIfUntouchedDealsTheSameCardsForTheTableAsItIsNow) {
    TableFixture t;
    // Deal({}) forces no codes; the deck is copied so the redeal can be shown to keep the very
    // same cards.
    t.Deal({});
    const auto deck = t.state.Deck;
    t.window.Width = 11400;
    t.window.Height = 8400;
    // RedealIfUntouched reads the window's size when it is called, here 11400 by 8400 twips.
    t.Run([&](Game& g) { return g.RedealIfUntouched(); });
    EXPECT_EQ(t.state.Deck, deck);
    // Expected positions come from the layout functions themselves for the new size, so a redeal
    // laid out for the old size would fail here.
    const TableGeometry g = ComputeGeometry(11400, 8400);
    const TwipPoint spot = HandSpotPlace(g);
    EXPECT_EQ(t.model.Spot().Left, spot.Left);
    EXPECT_EQ(t.model.Spot().Top, spot.Top);
    for (int s = 0; s < kFieldSlots; ++s) {
        EXPECT_EQ(t.SpriteOf(s).Left, FieldPlace(g, s).Left) << s;
        EXPECT_EQ(t.SpriteOf(s).Top, FieldPlace(g, s).Top) << s;
    }
    // Only slot 28, the top of the hand stack, is checked, against stack offset 0 from the hand
    // spot.
    EXPECT_EQ(t.SpriteOf(28).Left, HandStackPlaceFrom(spot, 0).Left);
    EXPECT_EQ(t.SpriteOf(28).Top, HandStackPlaceFrom(spot, 0).Top);
    // All five status labels are moved to the new layout too.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(t.model.Labels()[i].Left, StatusLabelPlace(g, i).Left) << i;
        EXPECT_EQ(t.model.Labels()[i].Top, StatusLabelPlace(g, i).Top) << i;
    }
}

// Each block widens the window after touching the deal and expects the spot's Left unchanged,
// which shows no redeal took place.
TEST(Deal, RedealIfUntouchedLeavesAPressedOrRetriedDealAlone) {
    {
        // A press enables Retry: the deal has been touched.
        TableFixture t;
        t.Deal({{21, "S13"}});
        t.Press(21);  // picks the king
        const double spotLeft = t.model.Spot().Left;
        t.window.Width = 11400;
        t.Run([&](Game& g) { return g.RedealIfUntouched(); });
        // The pick and its inverted picture survive, so the state was not rebuilt.
        EXPECT_EQ(t.state.Picked[21], true);
        EXPECT_TRUE(t.SpriteOf(21).Picture.Inverted);
        EXPECT_EQ(t.model.Spot().Left, spotLeft);
    }
    {
        // A retried deal, not pressed since: Retry is disabled again, and
        // still the deal stays.
        TableFixture t;
        t.Deal({{21, "S13"}});
        t.Press(21);
        t.Run([&](Game& g) { return g.Retry(); });
        // Retry is disabled again, as on a fresh deal, but the Retried flag still marks the deal
        // as touched.
        ASSERT_FALSE(t.model.RetryEnabled());
        const double spotLeft = t.model.Spot().Left;
        t.window.Width = 11400;
        t.Run([&](Game& g) { return g.RedealIfUntouched(); });
        EXPECT_EQ(t.state.Retried, true);
        EXPECT_EQ(t.model.Spot().Left, spotLeft);
    }
}

// Worked score: a hand turn costs 10 and a king removal gives 30, so 20 before the retry; after
// the retry the score is 0 and the same king gives 15, half of 30, because Retried is set.
TEST(Deal, RetryDealsTheSameCardsAndHalvesLaterRemovals) {
    TableFixture t;
    t.Deal({{21, "S13"}, {28, "H05"}});
    t.TurnHand();
    t.Press(21);
    t.Press(21);  // king removed: 30 points
    EXPECT_EQ(t.state.Score, -10 + 30);
    const auto deck = t.state.Deck;
    ASSERT_TRUE(t.model.RetryEnabled());
    // The emptied table shows before the same cards are dealt again.
    int emptyTablesShown = 0;
    // OnYield runs whenever the game yields to the window; counting yields with no sprite shown
    // checks that the emptied table is drawn exactly once before the redeal.
    t.window.OnYield = [&](YieldKind) {
        bool anyCard = false;
        for (const Sprite& sprite : t.model.Sprites()) anyCard = anyCard || sprite.Shown;
        if (!anyCard) ++emptyTablesShown;
    };
    t.input.Command(TableCommand::Retry);
    t.window.OnYield = nullptr;
    EXPECT_EQ(emptyTablesShown, 1);
    EXPECT_EQ(t.state.Deck, deck);
    EXPECT_EQ(t.state.Retried, true);
    EXPECT_EQ(t.state.Score, 0);
    EXPECT_EQ(t.state.FieldCount, 28);
    EXPECT_EQ(t.state.HandCount, 24);
    EXPECT_TRUE(t.state.OnTable[21]);
    EXPECT_FALSE(t.model.RetryEnabled());
    t.Press(21);
    t.Press(21);
    EXPECT_EQ(t.state.Score, 15);
    // A new game clears the retry again.
    t.Run([&](Game& g) { return g.NewGame(); });
    EXPECT_EQ(t.state.Retried, false);
}

// The position starts as a cleared game with the clear message shown; Retry must hide both
// messages and reset GameOverFlag.
TEST(Deal, RetryAfterTheEndHidesTheMessages) {
    TableFixture t;
    t.SetUp(testing::PositionBuilder().Ended(TableMessage::Cleared));
    ASSERT_TRUE(t.model.ClearMessage().Shown);
    t.Run([&](Game& g) { return g.Retry(); });
    EXPECT_FALSE(t.model.GameOverMessage().Shown);
    EXPECT_FALSE(t.model.ClearMessage().Shown);
    EXPECT_EQ(t.state.GameOverFlag, false);
}

TEST(Deal, InitGameHidesTheCardsButKeepsDeckAndCovered) {
    TableFixture t;
    t.Deal({});
    const auto deck = t.state.Deck;
    const auto covered = t.state.Covered;
    // Run takes a callback that returns a RuleReport; InitGame gives none, so an empty report is
    // returned.
    t.Run([&](Game& g) {
        g.InitGame();
        return RuleReport{};
    });
    for (int s = 0; s < kSlotCount; ++s) {
        EXPECT_FALSE(t.SpriteOf(s).Shown);
        EXPECT_FALSE(t.state.OnTable[s]);
    }
    // Only what is on the table changes: the deck and which slots are covered are left as they
    // were.
    EXPECT_EQ(t.state.Deck, deck);
    EXPECT_EQ(t.state.Covered, covered);
}

}  // namespace
}  // namespace tessary
