/*
 * Checks the status lines that the table model shows. It covers numbers grouped by thousands, the
 * pass number worked out from passes left and hand size, and the five labels, with the score's
 * colour changing for negative values.
 */
#include <gtest/gtest.h>

#include "tests/support/table_fixture.h"

namespace tessary {
namespace {

TEST(Status, GroupedNumbers) {
    const std::vector<std::pair<int64_t, const char*>> cases = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {1234, "1,234"},
        {12345, "12,345"},
        {-10, "-10"},
        {-1234567, "-1,234,567"},
        {2147483647, "2,147,483,647"},
        {INT64_MIN, "-9,223,372,036,854,775,808"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(GroupedNumber(value), text) << value;
}

TEST(Status, PassNumberFromPassesLeftAndHand) {
    struct Case {
        int16_t passesLeft;
        int16_t handCount;
        int pass;
    };
    // The expected pass is 4 − passesLeft, one less when the hand holds at most one card, held to
    // 1..3. So 1 left with an empty hand gives 2, and 0 left with five cards gives 3.
    const std::vector<Case> cases = {{3, 24, 1}, {2, 10, 2}, {1, 2, 3}, {0, 5, 3}, {3, 1, 1},
                                     {2, 1, 1},  {2, 0, 1},  {0, 1, 3}, {1, 0, 2}};
    for (const Case& c : cases) {
        const auto state =
            testing::PositionBuilder().HandLeft(c.handCount, 0).PassesLeft(c.passesLeft).Build();
        ASSERT_TRUE(state);
        EXPECT_EQ(PassNumber(*state), c.pass) << c.passesLeft << " " << c.handCount;
    }
}

TEST(Status, LinesAfterADealAndScoreColour) {
    testing::TableFixture t;
    t.Deal({});
    auto labels = t.model.Labels();
    // Labels 0 to 4 give the hand, discard and field counts, the pass number and the score: a
    // fresh deal shows 24, 0, 28, pass 1 and 0.
    EXPECT_EQ(labels[0].Text(), "手札 : 24 枚");
    EXPECT_EQ(labels[1].Text(), "捨札 : 0 枚");
    EXPECT_EQ(labels[2].Text(), "場札 : 28 枚");
    EXPECT_EQ(labels[3].Text(), "回数 : 1 回目");
    EXPECT_EQ(labels[4].Text(), "得点 : 0 点");
    for (const auto& label : labels) EXPECT_EQ(label.Colour, colour::kStatusText);

    // Each turn costs 10, so two turns give −20, shown in the negative colour.
    t.TurnHand();
    t.TurnHand();
    labels = t.model.Labels();
    EXPECT_EQ(labels[4].Text(), "得点 : -20 点");
    EXPECT_EQ(labels[4].Colour, colour::kNegativeScore);
    // A score set to 12345 is shown grouped and back in the normal colour.
    t.SetUp(testing::PositionBuilder().Score(12345));
    labels = t.model.Labels();
    EXPECT_EQ(labels[4].Text(), "得点 : 12,345 点");
    EXPECT_EQ(labels[4].Colour, colour::kStatusText);
}

}  // namespace
}  // namespace tessary
