// The clear verdict within a budget of positions, and the test by which
// `tessary --clearable` deals a deck.
#include <gtest/gtest.h>

#include <limits>

#include "engine/solver/clearable_deal.h"
#include "engine/solver/solver.h"
#include "table/model/headless_table.h"

namespace tessary {
namespace {

constexpr uint64_t kUnbounded = std::numeric_limits<uint64_t>::max();

GameState FreshDeal(uint32_t seed) {
    HeadlessTable table(seed);
    table.DealNew();
    return table.State();
}

// Whatever the budget, a verdict given is Solve's; a budget that settles it
// leaves it settled at every larger one; and the small budgets do leave
// some deals unsettled.
TEST(ClearVerdict, AnswersAsSolveDoesOnceItsBudgetSettlesIt) {
    const std::vector<uint64_t> budgets = {0,      1,       100,       1'000,
                                           10'000, 100'000, 1'000'000, kUnbounded};
    solver::Limits verdictsOnly;
    verdictsOnly.BestPositions = 0;
    int unsettledAtAThousand = 0;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        const GameState state = FreshDeal(seed);
        const bool clearable = solver::Solve(state, verdictsOnly).Clearable;
        bool settled = false;
        for (const uint64_t budget : budgets) {
            const std::optional<bool> verdict = solver::ClearVerdict(state, budget);
            if (settled) {
                EXPECT_TRUE(verdict.has_value()) << budget;
            }
            if (!verdict) {
                if (budget == 1'000) ++unsettledAtAThousand;
                continue;
            }
            EXPECT_EQ(*verdict, clearable) << budget;
            settled = true;
        }
        EXPECT_TRUE(settled);
    }
    EXPECT_GT(unsettledAtAThousand, 0) << "the budget never stopped a search";
}

TEST(ClearVerdict, AGameThatHasEndedNeedsNoSearch) {
    GameState cleared = FreshDeal(1);
    cleared.FieldCount = 0;
    EXPECT_EQ(solver::ClearVerdict(cleared, 0), std::optional<bool>(true));
    GameState over = FreshDeal(1);
    over.GameOverFlag = true;
    EXPECT_EQ(solver::ClearVerdict(over, 0), std::optional<bool>(false));
}

// A deck passes when the search proves it clearable within the budget:
// never one that cannot be cleared, every one settled within the budget,
// and none that needs more (the player would wait for it).
TEST(ProvenClearable, PassesTheDecksProvenClearableWithinTheBudgetAndNoOthers) {
    int proven = 0;
    int notClearable = 0;
    int beyondTheBudget = 0;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        const GameState state = FreshDeal(seed);
        const bool passes = solver::ProvenClearable(state.Deck);
        const std::optional<bool> clearable = solver::ClearVerdict(state, kUnbounded);
        ASSERT_TRUE(clearable.has_value());
        const bool settledInBudget =
            solver::ClearVerdict(state, solver::kClearableDealPositions).has_value();
        if (!*clearable) {
            EXPECT_FALSE(passes);
            ++notClearable;
        } else if (settledInBudget) {
            EXPECT_TRUE(passes);
            ++proven;
        } else {
            EXPECT_FALSE(passes);
            ++beyondTheBudget;
        }
    }
    // The seeds hold decks of all three kinds.
    EXPECT_GT(proven, 0);
    EXPECT_GT(notClearable, 0);
    EXPECT_GT(beyondTheBudget, 0);
}

}  // namespace
}  // namespace tessary
