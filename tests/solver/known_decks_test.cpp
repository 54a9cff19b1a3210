// Decks laid out by hand whose answers follow from how they are built.
//
// Most of them share one field: twelve pairs of one suit each, of the ranks
// ace & queen, 2 & jack and 3 & 10, side by side in their rows, and the four
// kings at the ends, so that the field clears by itself, row by row, for
// 12 x 150 + 4 x 30 = 1920 points, the king on top last. The hand then holds
// the ranks 4 to 9 only: no hand card can ever pair with a field card, and
// what the hand allows follows from its order alone.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/queries.h"
#include "tests/solver/solver_support.h"
#include "tests/support/position_builder.h"

namespace tessary {
namespace {

using testing::DeckLine;
using testing::DeckOf;
using testing::LineEndsAsSaid;
using testing::Played;
using testing::Script;

const std::vector<const char*> kSelfClearingField = {
    "S13",                                            // row 0
    "S01", "S12",                                     // row 1
    "H01", "H12", "H13",                              // row 2
    "D01", "D12", "C01", "C12",                       // row 3
    "S02", "S11", "H02", "H11", "D13",                // row 4
    "D02", "D11", "C02", "C11", "S03", "S10",         // row 5
    "H03", "H10", "D03", "D10", "C03", "C10", "C13",  // row 6
};
constexpr int32_t kFieldPoints = 12 * 150 + 4 * 30;

solver::Solution SolveScript(const std::string& script, uint64_t bestPositions = 4'000'000) {
    const Played played(script);
    EXPECT_EQ(played.Status, 0) << played.Output;
    solver::Limits limits;
    limits.MemoBytes = size_t{512} << 20;
    limits.BestPositions = bestPositions;
    return solver::Solve(played.state(), limits);
}

int Turns(const std::vector<solver::Move>& moves) {
    return static_cast<int>(std::count_if(moves.begin(), moves.end(), [](const solver::Move& m) {
        return m.What == solver::Move::Kind::Turn;
    }));
}

// 22 hand cards in which no two neighbours total 13: the lower ranks first,
// then the higher ones, a 4 next to a 7.
const std::vector<const char*> kDeadHand = {
    "H06", "D06", "C06", "S05", "H05", "D05", "C05", "S04", "H04", "D04", "C04",
    "H07", "D07", "C07", "S08", "H08", "D08", "C08", "S09", "H09", "D09", "C09",
};

// The hand is dead but for its last two cards, a pair of one suit. Taking
// them costs the whole first pass (24 turns, and the pass: 300 of bonus)
// for 150 points and 60 of bonus: clearing at once, without a turn, is best.
std::array<CardCode, kSlotCount> ClearAtOnceDeck() {
    std::vector<const char*> hand = kDeadHand;
    hand.push_back("S06");
    hand.push_back("S07");
    return DeckOf(kSelfClearingField, hand);
}

TEST(KnownDecks, ClearingTheFieldAtOnceBeatsTakingTheLastHandPair) {
    const std::string start = DeckLine(ClearAtOnceDeck()) + "settings 0 2 0\n";
    const solver::Solution solution = SolveScript(start);
    EXPECT_TRUE(solution.Clearable);
    EXPECT_FALSE(solution.Perfect);  // 22 hand cards never leave
    ASSERT_TRUE(solution.BestProven);
    EXPECT_EQ(solution.Best, kFieldPoints + 4 * 300 - 24 * 30);
    EXPECT_EQ(Turns(solution.Moves), 0);
    EXPECT_TRUE(LineEndsAsSaid(start, solution));
    // The other way: every card turned, the pair taken, then the clear.
    EXPECT_GT(solution.Best, kFieldPoints - 24 * 10 + 150 + 3 * 300 - 22 * 30);
}

TEST(KnownDecks, ARetriedDealScoresHalfTheRemovals) {
    // The first press enables Retry; the retried deal scores 15 a king and
    // 75 a pair of one suit. The bonus is not halved.
    const std::string start = DeckLine(ClearAtOnceDeck()) + "settings 0 2 0\npress 21 1\nretry\n";
    ASSERT_EQ(Played(start).state().Retried, true);
    const solver::Solution solution = SolveScript(start);
    ASSERT_TRUE(solution.BestProven);
    EXPECT_EQ(solution.Best, kFieldPoints / 2 + 4 * 300 - 24 * 30);
    EXPECT_TRUE(LineEndsAsSaid(start, solution));
}

TEST(KnownDecks, APositionOneMoveFromTheEnd) {
    const std::string deal = DeckLine(ClearAtOnceDeck()) + "settings 0 2 0\n";
    const solver::Solution whole = SolveScript(deal);
    ASSERT_GE(whole.Line.size(), 2u);
    // The last move takes the king on top: a press and a double press on it.
    const std::vector<std::string> lastMove = {"press 0 1", "dbl 0"};
    ASSERT_TRUE(std::equal(lastMove.begin(), lastMove.end(), whole.Line.end() - 2));
    const std::string start =
        deal + Script(std::vector<std::string>(whole.Line.begin(), whole.Line.end() - 2));
    ASSERT_EQ(Played(start).state().FieldCount, 1);

    const solver::Solution last = SolveScript(start);
    EXPECT_EQ(last.Line, lastMove);
    EXPECT_TRUE(last.Clearable);
    EXPECT_FALSE(last.Perfect);
    EXPECT_EQ(last.Best, whole.Best);
    EXPECT_TRUE(LineEndsAsSaid(start, last));
}

// The hand opens with 6H 7S 6S 7H, then ten pairs of one suit side by side.
// After two turns 6H and 7S could go together for 60; waiting gives 7S with
// 6S and then 6H with 7H, 150 each. Eleven pairs of one suit in the first 22
// cards and the last pair left unturned is the best there is: turning the
// last card would cost the pass, 300 of bonus, for 150 + 60 - 20.
std::array<CardCode, kSlotCount> WaitForTheSuitDeck() {
    return DeckOf(kSelfClearingField, {"H06", "S07", "S06", "H07", "S04", "S09", "H04", "H09",
                                       "D04", "D09", "C04", "C09", "S05", "S08", "H05", "H08",
                                       "D05", "D08", "C05", "C08", "D06", "D07", "C06", "C07"});
}

TEST(KnownDecks, TheBestLinePassesUpAMixedPairForPairsOfOneSuit) {
    const std::string start = DeckLine(WaitForTheSuitDeck()) + "settings 0 2 0\n";
    // After two turns the mixed pair is there to take.
    {
        const Played twoTurns(start + "press 28 1\npress 29 1\n");
        const RemovalList removals = PossibleRemovals(GameTable(twoTurns.state()));
        EXPECT_NE(std::find(removals.begin(), removals.end(), Removal{28, 29}), removals.end());
    }
    const solver::Solution solution = SolveScript(start);
    ASSERT_TRUE(solution.BestProven);
    EXPECT_EQ(solution.Best, kFieldPoints + 11 * 150 - 22 * 10 + 4 * 300 - 2 * 30);
    EXPECT_TRUE(solution.Clearable);
    EXPECT_TRUE(solution.Perfect);  // possible, but not best
    EXPECT_EQ(Turns(solution.Moves), 22);
    auto removedWith = [&](int16_t slot) -> int16_t {
        for (const solver::Move& m : solution.Moves) {
            if (m.What != solver::Move::Kind::Removal) continue;
            if (m.First == slot) return m.Second;
            if (m.Second == slot) return m.First;
        }
        return kNoSlot;
    };
    EXPECT_EQ(removedWith(28), 31);  // 6H with 7H
    EXPECT_EQ(removedWith(29), 30);  // 7S with 6S
    EXPECT_TRUE(LineEndsAsSaid(start, solution));
}

// The queen of spades on top needs an ace, and every other field card lies
// over it. The other three aces are in the field, so the ace of spades,
// first in the hand, is the one. One field 4 needs the 9 of spades, the last
// hand card; between the two lie 22 cards that never pair (neighbours never
// total 13, and only the 3 and 10 of spades in the field, under the 4 of
// spades, could take two of them). So in the first pass the ace is buried
// when the queen comes free; the second pass turns it up first.
std::array<CardCode, kSlotCount> SecondPassDeck() {
    return DeckOf(
        {
            "S12",                                            // row 0
            "S03", "S10",                                     // row 1
            "S13", "S04", "H13",                              // row 2
            "H01", "H12", "D01", "D12",                       // row 3
            "C01", "C12", "S02", "S11", "D13",                // row 4
            "H02", "H11", "D02", "D11", "C02", "C11",         // row 5
            "H04", "H09", "D04", "D09", "C04", "C09", "C13",  // row 6
        },
        {"S01", "H05", "H06", "H03", "D05", "D06", "D03", "C05", "C06", "C03", "S05", "S06",
         "H08", "H07", "H10", "D08", "D07", "D10", "C08", "C07", "C10", "S08", "S07", "S09"});
}

TEST(KnownDecks, ADealClearableOnlyWithTheSecondPass) {
    const std::string start = DeckLine(SecondPassDeck()) + "settings 0 2 0\n";
    const solver::Solution solution = SolveScript(start, 200'000);
    EXPECT_TRUE(solution.Clearable);
    EXPECT_FALSE(solution.Perfect);
    EXPECT_NE(std::find(solution.Line.begin(), solution.Line.end(), "base"), solution.Line.end());
    EXPECT_TRUE(LineEndsAsSaid(start, solution));

    // With a single pass the same deal cannot be cleared.
    const Played dealt(start);
    const auto onePass = testing::PositionBuilder::Of(dealt.state()).PassesLeft(1).Build();
    ASSERT_TRUE(onePass);
    solver::Limits limits;
    limits.BestPositions = 0;
    EXPECT_FALSE(solver::Solve(*onePass, limits).Clearable);
}

TEST(KnownDecks, ADealThatCannotBeCleared) {
    // The queen of spades on top, every ace in the field over it: nothing can
    // ever pair with her.
    const std::string start =
        DeckLine(DeckOf(
            {
                "S12",                                            // row 0
                "S01", "H12",                                     // row 1
                "H01", "D12", "H13",                              // row 2
                "D01", "C12", "C01", "S04",                       // row 3
                "S02", "S11", "H02", "H11", "D13",                // row 4
                "D02", "D11", "C02", "C11", "S03", "S10",         // row 5
                "H03", "H10", "D03", "D10", "C03", "C10", "C13",  // row 6
            },
            {"S09", "H04", "H09", "D04", "D09", "C04", "C09", "S05", "S08", "H05", "H08", "D05",
             "D08", "C05", "C08", "S06", "S07", "H06", "H07", "D06", "D07", "C06", "C07", "S13"})) +
        "settings 0 2 0\n";
    const solver::Solution solution = SolveScript(start, 20'000);
    EXPECT_FALSE(solution.Clearable);
    EXPECT_FALSE(solution.Perfect);
    // The line plays on until no move is left, at the score it states.
    EXPECT_TRUE(LineEndsAsSaid(start, solution));
    const Played ended(start + Script(solution.Line));
    EXPECT_EQ(ended.state().Message, TableMessage::NoMoveLeft);
}

}  // namespace
}  // namespace tessary
