#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/support/table_fixture.h"

namespace tessary {
namespace {

using testing::TableFixture;

TEST(Layout, WholeTwipsRoundHalvesToEven) {
    const std::vector<std::pair<double, int32_t>> cases = {
        {492.5, 492}, {493.5, 494}, {1518.5, 1518},  {0.5, 0},  {1.5, 2},    {-0.5, 0},
        {-1.5, -2},   {-2.5, -2},   {7589.75, 7590}, {2.49, 2}, {-2.51, -3}, {1e6 + 0.5, 1000000}};
    for (const auto& [value, whole] : cases) {
        EXPECT_EQ(RoundTwips(value), whole) << value;
        EXPECT_EQ(RoundTwips(value), static_cast<int32_t>(std::nearbyint(value))) << value;
    }
}

TEST(Layout, DesignSizeGivesTheDocumentedPlaces) {
    const TableGeometry g = ComputeGeometry(9885, 7590);
    EXPECT_EQ(g.FieldHeight, 6072);
    EXPECT_EQ(g.BoardLeft, 492);  // 492.5 goes to the even neighbour
    EXPECT_EQ(g.BoardTop, 759);
    EXPECT_DOUBLE_EQ(g.RowStep(), 759.5);
    const std::array<double, 7> tops = {759, 1518.5, 2278, 3037.5, 3797, 4556.5, 5316};
    const std::array<double, 7> lefts = {4447, 3937, 3427, 2917, 2407, 1897, 1387};
    for (int row = 0; row < 7; ++row) {
        const TwipPoint first = FieldPlace(g, row * (row + 1) / 2);
        EXPECT_DOUBLE_EQ(first.Top, tops[row]) << row;
        EXPECT_DOUBLE_EQ(first.Left, lefts[row]) << row;
    }
    EXPECT_DOUBLE_EQ(FieldPlace(g, 27).Left, 1387 + 6 * 1020);
    const TwipPoint spot = HandSpotPlace(g);
    EXPECT_EQ(spot.Left, 492);
    EXPECT_EQ(spot.Top, 859);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(StatusLabelPlace(g, i).Left, 6602);
        EXPECT_EQ(StatusLabelPlace(g, i).Top, 759 + 255 * i);
    }
    EXPECT_EQ(ComputeGeometry(9887, 7590).BoardLeft, 494);  // 493.5 to even
}

TEST(Layout, DealPlacesHandStackAndSpots) {
    TableFixture t;
    t.Deal({});
    const std::vector<std::tuple<int, double, double>> hand = {{28, 592, 759}, {35, 592, 759},
                                                               {36, 542, 809}, {43, 542, 809},
                                                               {44, 492, 859}, {51, 492, 859}};
    for (const auto& [slot, left, top] : hand) {
        EXPECT_EQ(t.SpriteOf(slot).Left, left) << slot;
        EXPECT_EQ(t.SpriteOf(slot).Top, top) << slot;
    }
    // First turn lands on the current-card spot.
    t.TurnHand();
    EXPECT_EQ(t.SpriteOf(28).Left, 1782);
    EXPECT_EQ(t.SpriteOf(28).Top, 859);
    // Second turn moves it on to the discard spot.
    t.TurnHand();
    EXPECT_EQ(t.SpriteOf(28).Left, 8403);
    EXPECT_EQ(t.SpriteOf(28).Top, 859);
}

TEST(Layout, WideningMovesEverythingAndTheRecordedMove) {
    TableFixture t;
    t.Deal({});
    t.TurnHand();
    t.TurnHand();  // record: slot 29 from the hand, slot 28 from the current spot
    const MovePlaces before = t.model.UndoPlaces(t.state.LastMove);
    std::array<Sprite, kSlotCount> sprites = t.model.Sprites();
    const double labelLeft = t.model.Labels()[0].Left;
    t.window.Width += 1000;
    t.table.Relayout();
    for (int s = 0; s < kSlotCount; ++s) {
        EXPECT_EQ(t.SpriteOf(s).Left, sprites[s].Left + 500) << s;
        EXPECT_EQ(t.SpriteOf(s).Top, sprites[s].Top) << s;
    }
    EXPECT_EQ(t.model.Spot().Left, 992);
    EXPECT_EQ(t.model.Labels()[0].Left, labelLeft + 500);
    const MovePlaces after = t.model.UndoPlaces(t.state.LastMove);
    EXPECT_EQ(after.Left1, before.Left1 + 500);
    EXPECT_EQ(after.Left2, before.Left2 + 500);
    EXPECT_EQ(after.Top1, before.Top1);
    // A second relayout at the same size moves nothing.
    sprites = t.model.Sprites();
    t.table.Relayout();
    for (int s = 0; s < kSlotCount; ++s) EXPECT_EQ(t.SpriteOf(s).Left, sprites[s].Left);
}

TEST(Layout, TallerWindowSpreadsRowsAndMovesRemovedCardsDown) {
    TableFixture t;
    t.Deal({{21, "S13"}});
    t.Press(21);
    t.Press(21);  // the king falls below the table
    const double fallenTop = t.SpriteOf(21).Top;
    const double handTop = t.SpriteOf(28).Top;
    t.window.Height += 1000;  // field band grows by 800, top moves by 100
    t.table.Relayout();
    const TableGeometry g = ComputeGeometry(9885, 8590);
    EXPECT_EQ(t.SpriteOf(21).Top, fallenTop + 800);
    EXPECT_EQ(t.SpriteOf(0).Top, g.BoardTop);
    EXPECT_EQ(t.SpriteOf(1).Top, g.BoardTop + g.RowStep());
    EXPECT_EQ(t.SpriteOf(22).Top, g.BoardTop + g.FieldHeight - 1515);
    EXPECT_EQ(t.SpriteOf(28).Top, handTop);
    EXPECT_EQ(t.model.Spot().Top, 859);
    EXPECT_EQ(t.model.PrevFieldHeight(), 6872);
    // The record of the removal follows the king's row.
    EXPECT_EQ(t.model.UndoPlaces(t.state.LastMove).Top1,
              RoundTwips(g.BoardTop + g.FieldHeight - 1515));
}

TEST(Layout, MinimisedOrHiddenWindowIsNotLaidOut) {
    TableFixture t;
    t.Deal({});
    const auto sprites = t.model.Sprites();
    t.window.Width += 2000;
    t.window.IsMinimized = true;
    t.table.Relayout();
    t.window.IsMinimized = false;
    t.window.IsVisible = false;
    t.table.Relayout();
    EXPECT_EQ(t.SpriteOf(0).Left, sprites[0].Left);
    t.window.IsVisible = true;
    t.table.Relayout();
    EXPECT_EQ(t.SpriteOf(0).Left, sprites[0].Left + 1000);
}

TEST(Layout, TooSmallWindowSnapsToTheMinimum) {
    TableFixture t;
    t.Deal({});
    t.window.Width = 5000;
    t.window.Height = 4000;
    t.table.Relayout();
    EXPECT_EQ(t.window.OuterSize().Width, 9600);
    EXPECT_EQ(t.window.OuterSize().Height, 7200);
    EXPECT_EQ(t.model.Spot().Left, ComputeGeometry(t.window.Width, t.window.Height).BoardLeft);
}

TEST(Layout, UndoAfterRelayoutReturnsAFieldCardToItsNewRow) {
    TableFixture t;
    t.Deal({{21, "S13"}});
    t.Press(21);
    t.Press(21);
    t.window.Height += 600;
    t.window.Width += 400;
    t.table.Relayout();
    t.input.Command(TableCommand::Undo);
    const TableGeometry g = ComputeGeometry(t.window.Width, t.window.Height);
    EXPECT_EQ(t.SpriteOf(21).Top, RoundTwips(g.BoardTop + g.FieldHeight - 1515));
    EXPECT_EQ(t.SpriteOf(21).Left, FieldPlace(g, 21).Left);
}

TEST(Layout, AnUndoSendsTheCardsBackWhereTheyLay) {
    TableFixture t;
    t.Deal({{21, "S13"}, {22, "H06"}, {23, "C07"}});
    const Sprite hand = t.SpriteOf(28);
    t.TurnHand();
    const Sprite current = t.SpriteOf(28);
    const Sprite nextHand = t.SpriteOf(29);
    t.TurnHand();  // slot 29 from the hand, slot 28 on from the current spot
    MovePlaces places = t.model.UndoPlaces(t.state.LastMove);
    EXPECT_EQ(places.Left1, RoundTwips(nextHand.Left));
    EXPECT_EQ(places.Top1, RoundTwips(nextHand.Top));
    EXPECT_EQ(places.Left2, RoundTwips(current.Left));
    EXPECT_EQ(places.Top2, RoundTwips(current.Top));
    EXPECT_NE(RoundTwips(hand.Left), RoundTwips(current.Left));

    const Sprite king = t.SpriteOf(21);
    t.Press(21);
    t.Press(21);
    places = t.model.UndoPlaces(t.state.LastMove);
    EXPECT_EQ(places.Left1, RoundTwips(king.Left));
    EXPECT_EQ(places.Top1, RoundTwips(king.Top));
    EXPECT_EQ(places.Left2, -1);
    EXPECT_EQ(places.Top2, -1);
}

// A position set up is laid out where play would have left its cards: the
// current card on its spot, the discard pile on its own, first card at the
// bottom, the rest of the hand stacked on the hand spot.
TEST(Layout, APositionSetUpLiesWhereThePlayLeavesItsCards) {
    TableFixture played;
    played.Deal({});
    for (int i = 0; i < 3; ++i) played.TurnHand();  // 28 and 29 on the pile, 30 current

    TableFixture built;
    built.SetUp(testing::PositionBuilder().HandLeft(22, 2));
    ASSERT_EQ(built.state.CurrentCard, built.state.Deck[30]);
    ASSERT_EQ(built.state.Discard[1], built.state.Deck[29]);
    auto stackingOf = [](const TableModel& model, int16_t slot) {
        const auto& order = model.StackingOrder();
        return std::find(order.begin(), order.end(), slot) - order.begin();
    };
    for (int16_t s = 0; s < kSlotCount; ++s) {
        EXPECT_EQ(built.model.SpritePixels(s), played.model.SpritePixels(s)) << s;
        EXPECT_EQ(built.SpriteOf(s).Shown, played.SpriteOf(s).Shown) << s;
        EXPECT_EQ(built.SpriteOf(s).Picture, played.SpriteOf(s).Picture) << s;
    }
    // The pile's top over its bottom, the current card over the hand.
    EXPECT_GT(stackingOf(built.model, 29), stackingOf(built.model, 28));
    EXPECT_GT(stackingOf(built.model, 30), stackingOf(built.model, 31));
    EXPECT_FALSE(built.model.UndoEnabled());
}

// The builder checks a position as the rules check every state: one that
// does not hold together fails the test and is not played on.
TEST(Layout, APositionThatDoesNotHoldTogetherIsRefused) {
    EXPECT_NONFATAL_FAILURE(testing::PositionBuilder().Picked(3).Build(),
                            "a face-down card is picked");
    TableFixture t;
    t.Deal({{21, "S13"}});
    EXPECT_NONFATAL_FAILURE(t.SetUp(testing::PositionBuilder().Picked(3)),
                            "does not hold together");
    EXPECT_EQ(t.state.Deck[21], "S13");  // still the game dealt before
    EXPECT_EQ(t.state.Picked[3], false);
}

}  // namespace
}  // namespace tessary
