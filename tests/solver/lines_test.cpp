// Every line the solver gives, played by the replay tool's session from the
// position it was solved from, ends exactly as the solver said: from fresh
// deals, and from positions part way along a line (a card picked included).
#include <gtest/gtest.h>

#include "engine/queries.h"
#include "tests/solver/solver_support.h"

namespace tessary {
namespace {

using testing::LineEndsAsSaid;
using testing::Played;
using testing::Script;

solver::Limits QuickLimits() {
    solver::Limits limits;
    limits.MemoBytes = size_t{256} << 20;
    limits.BestPositions = 2000;  // the lines must hold whether or not the best is proven
    return limits;
}

solver::Solution SolveAtEnd(const std::string& script) {
    const Played played(script);
    EXPECT_EQ(played.Status, 0) << played.Output;
    return solver::Solve(played.state(), QuickLimits());
}

class SeedBlock : public ::testing::TestWithParam<int> {};

TEST_P(SeedBlock, LinesFromTheDealAndFromPartWayEndAsSaid) {
    int clearable = 0;
    int cutInAPair = 0;
    for (int seed = GetParam(); seed < GetParam() + 30; ++seed) {
        const std::string start = "seed " + std::to_string(seed) + "\nsettings 0 2 0\n";
        const solver::Solution whole = SolveAtEnd(start);
        ASSERT_TRUE(LineEndsAsSaid(start, whole)) << "seed " << seed;
        clearable += whole.Clearable;
        ASSERT_FALSE(whole.Line.empty());

        // Part way along the line, perhaps between the presses of one removal.
        const size_t cut = static_cast<size_t>(seed) * 7919 % whole.Line.size();
        const std::vector<std::string> prefix(whole.Line.begin(), whole.Line.begin() + cut);
        const std::string partWay = start + Script(prefix);
        const solver::Solution rest = SolveAtEnd(partWay);
        ASSERT_TRUE(LineEndsAsSaid(partWay, rest)) << "seed " << seed << " after " << cut;
        cutInAPair += PickedCount(Played(partWay).state()) > 0;
        // The rest of a line that clears still clears; nothing becomes possible
        // that was not possible from the deal.
        EXPECT_EQ(rest.Clearable, whole.Clearable) << "seed " << seed;
        EXPECT_TRUE(whole.Perfect || !rest.Perfect) << "seed " << seed;
        // The rest of the first line is one line from there: a proven best is
        // at least its score, and the same when the first best was proven too.
        if (rest.BestProven) {
            EXPECT_GE(rest.Best, whole.Best) << "seed " << seed;
            if (whole.BestProven) {
                EXPECT_EQ(rest.Best, whole.Best) << "seed " << seed;
            }
        }
    }
    // Both verdicts occur among 30 deals, and some cuts fall inside a removal.
    EXPECT_GT(clearable, 0);
    EXPECT_LT(clearable, 30);
    EXPECT_GT(cutInAPair, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SeedBlock, ::testing::Values(1, 31, 61, 91),
                         [](const auto& info) { return "From" + std::to_string(info.param); });

TEST(Lines, AGameThatHasEndedHasNothingLeftToPlay) {
    // Seed 2 cannot be cleared: its line ends in a game over.
    const std::string start = "seed 2\nsettings 0 2 0\n";
    const solver::Solution whole = SolveAtEnd(start);
    ASSERT_FALSE(whole.Clearable);
    const std::string ended = start + Script(whole.Line);
    const Played played(ended);
    ASSERT_EQ(played.state().GameOverFlag, true);
    const solver::Solution after = SolveAtEnd(ended);
    EXPECT_TRUE(after.Line.empty());
    EXPECT_FALSE(after.Clearable);
    EXPECT_EQ(after.Best, played.state().Score);
}

}  // namespace
}  // namespace tessary
