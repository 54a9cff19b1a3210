// The best score the solver proves is the best there is. From positions late
// in random games (fresh and retried deals, any pass), a plain search over
// every line, with no bound and no move taken alone, finds the same verdicts
// and the same best score as the solver with all its cuts; and the line the
// solver gives, played by the replay tool, ends at that score.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <sstream>
#include <unordered_map>

#include "engine/queries.h"
#include "engine/solver/partners.h"
#include "engine/solver/script_line.h"
#include "tests/solver/plain_search.h"
#include "tests/solver/solver_support.h"

namespace tessary {
namespace {

using solver::CardFacts;
using solver::Position;
using testing::LineEndsAsSaid;
using testing::Outlook;
using testing::PlainSearch;
using testing::Played;
using testing::RandomLatePosition;
using testing::Sample;
using testing::Script;

TEST(Exhaustive, TheSolversBestIsTheBestOfEveryLine) {
    std::mt19937 rng(151213);
    solver::Limits limits;
    limits.MemoBytes = size_t{256} << 20;
    int compared = 0;
    int clearable = 0;
    int notClearable = 0;
    int perfect = 0;
    int laterPass = 0;
    for (int sample = 0; sample < 400 && compared < 150; ++sample) {
        const Sample s = RandomLatePosition(1 + rng() % 10000, sample % 4 == 3, rng);
        PlainSearch plain(s.Facts, 150'000);
        const std::optional<Outlook> outlook = plain.From(s.Where);
        if (!outlook) continue;  // too many lines for the plain search
        const Played played(s.Script);
        ASSERT_EQ(played.Status, 0) << played.Output;
        if (played.state().GameOverFlag != false) continue;
        ASSERT_EQ(solver::PositionOf(played.state(), s.Facts).Key(), s.Where.Key()) << s.Script;
        const solver::Solution solution = solver::Solve(played.state(), limits);
        ASSERT_TRUE(solution.BestProven) << s.Script;
        ASSERT_EQ(solution.Clearable, outlook->Clear.has_value()) << s.Script;
        ASSERT_EQ(solution.Perfect, outlook->Perfect) << s.Script;
        const int32_t best = played.state().Score + outlook->Clear.value_or(outlook->Any);
        ASSERT_EQ(solution.Best, best) << s.Script;
        ASSERT_TRUE(LineEndsAsSaid(s.Script, solution)) << s.Script;
        ++compared;
        solution.Clearable ? ++clearable : ++notClearable;
        perfect += solution.Perfect;
        laterPass += s.Where.PassesLeft > 1 && s.Where.FieldLeft > 0;
    }
    // The samples reach every kind of answer.
    EXPECT_EQ(compared, 150);
    EXPECT_GT(clearable, 20);
    EXPECT_GT(notClearable, 20);
    EXPECT_GT(perfect, 5);
    EXPECT_GT(laterPass, 20);
}

// The actions of a replay script written short: "p22" presses slot 22 with
// the primary button, "d26" double-presses slot 26.
std::string Actions(const std::string& shorthand) {
    std::istringstream words(shorthand);
    std::string script;
    for (std::string word; words >> word;) {
        script += (word[0] == 'd' ? "dbl " : "press ") + word.substr(1);
        script += word[0] == 'd' ? "\n" : " 1\n";
    }
    return script;
}

// Late in the first pass of seed 111, the king of hearts is the last card of
// the hand. Taking it (30 points, and 30 of bonus for a hand card less) loses
// to keeping it: in the next pass it lies last, so turning the card before
// it does not end the pass, and the field is cleared with two passes left,
// not one (300 points).
TEST(Exhaustive, AKingKeptLastInTheHandKeepsAPass) {
    const std::string script =
        "seed 111\nsettings 0 2 0\n" +
        Actions(
            "p22 p26 d26 p28 p29 p25 p29 d29 p30 p31 p24 p30 d30 p28 p31 d31 p18 p23 d23 p17 "
            "d17 p32 p16 p32 d32 p33 p21 p33 d33 p11 p15 d15 p34 p35 p10 p35 d35 p36 p37 p38 "
            "p12 p38 d38 p39 p37 p39 d39 p40 p41 p7 p40 d40 p41 d41 p42 p43 p44 p27 p44 d44 "
            "p20 p43 d43 p45 p19 p45 d45 p13 d13");
    const Played played(script);
    ASSERT_EQ(played.Status, 0) << played.Output;
    ASSERT_EQ(played.state().Deck[51].view(), "H13");
    const CardFacts facts = CardFacts::Of(played.state().Deck, false);
    const Position where = solver::PositionOf(played.state(), facts);
    PlainSearch plain(facts, 1'000'000);
    const std::optional<Outlook> outlook = plain.From(where);
    ASSERT_TRUE(outlook && outlook->Clear);

    const solver::Solution solution = solver::Solve(played.state());
    EXPECT_EQ(solution.Best, played.state().Score + *outlook->Clear);
    EXPECT_TRUE(LineEndsAsSaid(script, solution));
    const Played after(script + Script(solution.Line));
    EXPECT_TRUE(after.state().OnTable[51]);  // the king stays in the hand
    EXPECT_EQ(after.state().PassesLeft, 2);
    EXPECT_EQ(after.state().FieldCount, 0);
}

}  // namespace
}  // namespace tessary
