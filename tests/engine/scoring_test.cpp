/*
 * Checks the score the engine keeps: what ScorePair adds for a removal and takes back, what
 * AddBonusScore gives for clearing, and what turning the hand costs. Each case builds a fresh
 * table and runs the call through the fixture's Run, so the score always starts at zero.
 */
#include <gtest/gtest.h>

#include "tests/support/table_fixture.h"

namespace tessary {
namespace {

TEST(Scoring, RemovalPointsBySuitsAndRetry) {
    struct Case {
        const char* first;
        const char* second;  // nullptr: a king alone
        int32_t points;
    };
    // The points follow the suits: a king alone 30, a pair in one suit 150, two suits of one
    // colour 90, any other pair 60, and swapping the two cards changes nothing.
    const std::vector<Case> cases = {{"S13", nullptr, 30}, {"H06", "H07", 150}, {"H06", "D07", 90},
                                     {"S06", "C07", 90},   {"H06", "S07", 60},  {"C01", "D12", 60},
                                     {"D12", "C01", 60}};
    for (const Case& c : cases) {
        for (const bool retried : {false, true}) {
            testing::TableFixture t;
            std::map<int, CardCode> placed{{0, c.first}};
            if (c.second) placed[1] = c.second;
            testing::PositionBuilder position(placed);
            if (retried) position.Retried();
            t.SetUp(position);
            const int16_t second = c.second ? 1 : kNoSlot;
            t.Run([&](Game& g) {
                g.ScorePair(0, second, true);
                return RuleReport{};
            });
            // A retried deal halves the points: 150 becomes 75, 30 becomes 15.
            const int32_t expected = retried ? c.points / 2 : c.points;
            EXPECT_EQ(t.state.Score, expected) << c.first << " retried " << retried;
            // The same call with false takes away exactly what the first call added, so the score
            // ends at zero with or without a retry.
            t.Run([&](Game& g) {
                g.ScorePair(0, second, false);
                return RuleReport{};
            });
            EXPECT_EQ(t.state.Score, 0);
        }
    }
}

TEST(Scoring, ClearingBonus) {
    struct Case {
        int16_t passesLeft;
        int16_t hand;
        int16_t discard;
        int32_t bonus;
    };
    // All seven cases fit 300 × (passes left + 1) − 30 × (hand + discard cards): 3 passes and 5
    // cards give 1200 − 150 = 1050, while 0 passes and 24 cards give 300 − 720 = −420.
    const std::vector<Case> cases = {{3, 5, 0, 1050}, {2, 0, 0, 900},   {2, 4, 4, 660},
                                     {0, 10, 0, 0},   {0, 20, 4, -420}, {3, 6, 4, 900},
                                     {0, 11, 0, -30}};
    for (const Case& c : cases) {
        testing::TableFixture t;
        t.SetUp(testing::PositionBuilder().HandLeft(c.hand, c.discard).PassesLeft(c.passesLeft));
        ASSERT_EQ(t.state.Score, 0);
        t.Run([&](Game& g) {
            g.AddBonusScore();
            return RuleReport{};
        });
        EXPECT_EQ(t.state.Score, c.bonus);
    }
}

TEST(Scoring, TurnsCostTenAndUndoingATurnKeepsTheCost) {
    testing::TableFixture t;
    t.Deal({});
    for (int i = 0; i < 5; ++i) t.TurnHand();
    EXPECT_EQ(t.state.Score, -50);
    // The undo takes the turn back but not its ten-point cost.
    t.Undo();
    EXPECT_EQ(t.state.Score, -50);
}

}  // namespace
}  // namespace tessary
