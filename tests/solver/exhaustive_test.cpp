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
#include "tests/solver/solver_support.h"

namespace tessary {
namespace {

using solver::CardFacts;
using solver::Move;
using solver::Outcome;
using solver::Position;
using testing::LineEndsAsSaid;
using testing::Played;
using testing::Script;

std::vector<Move> EveryMove(const Position& p, const CardFacts& facts) {
    std::vector<Move> moves;
    for (const Removal& r : PossibleRemovals(solver::PositionTable(p, facts))) {
        moves.push_back({Move::Kind::Removal, r.First, r.Second});
    }
    if (p.HandTopSlot() != kNoSlot) moves.push_back({Move::Kind::Turn});
    if (p.NextPassPossible()) moves.push_back({Move::Kind::NextPass});
    return moves;
}

// What the lines from a position add to the score: the most among those
// that clear the field (none when no line does), the most among all lines,
// and whether one of them removes every card.
struct Outlook {
    std::optional<int32_t> Clear;
    int32_t Any = 0;
    bool Perfect = false;
};

class PlainSearch {
  public:
    PlainSearch(const CardFacts& facts, size_t mostPositions)
        : facts_(facts), most_(mostPositions) {}

    // Empty when the position has more lines than the search may walk.
    std::optional<Outlook> From(const Position& p) {
        const Outlook outlook = Walk(p);
        if (known_.size() > most_) return std::nullopt;
        return outlook;
    }

  private:
    Outlook Walk(const Position& p) {
        if (const auto it = known_.find(p.Key()); it != known_.end()) return it->second;
        if (known_.size() > most_) return {};
        Outlook here;
        bool first = true;
        for (const Move& move : EveryMove(p, facts_)) {
            const solver::Step step = solver::Play(p, move, facts_);
            Outlook line;
            if (step.End == Outcome::Cleared) {
                line = {step.Points, step.Points, step.After.HandCardsLeft == 0};
            } else if (step.End == Outcome::Over) {
                line = {std::nullopt, step.Points, false};
            } else {
                const Outlook after = Walk(step.After);
                line.Any = step.Points + after.Any;
                if (after.Clear) line.Clear = step.Points + *after.Clear;
                line.Perfect = after.Perfect;
            }
            here.Any = first ? line.Any : std::max(here.Any, line.Any);
            if (line.Clear && (!here.Clear || *line.Clear > *here.Clear)) here.Clear = line.Clear;
            here.Perfect = here.Perfect || line.Perfect;
            first = false;
        }
        known_.emplace(p.Key(), here);
        return here;
    }

    const CardFacts& facts_;
    size_t most_;
    std::unordered_map<uint64_t, Outlook> known_;
};

struct Sample {
    std::string Script;
    Position Where;
    CardFacts Facts;
};

// A random game of `seed` (retried when `retried`), played on until the
// field is small: removals seven times as likely as turns.
Sample RandomLatePosition(uint32_t seed, bool retried, std::mt19937& rng) {
    std::string script = "seed " + std::to_string(seed) + "\nsettings 0 2 0\n";
    if (retried) script += "press 21 1\nretry\n";
    const Played dealt(script);
    const CardFacts facts = CardFacts::Of(dealt.state().Deck, retried);
    Position p = solver::PositionOf(dealt.state(), facts);
    const int fieldLeft = 3 + static_cast<int>(rng() % 10);
    std::array<bool, kSlotCount> picked{};
    while (p.FieldLeft > fieldLeft) {
        const std::vector<Move> moves = EveryMove(p, facts);
        std::vector<Move> removals;
        std::copy_if(moves.begin(), moves.end(), std::back_inserter(removals),
                     [](const Move& m) { return m.What == Move::Kind::Removal; });
        if (moves.empty()) break;
        const Move move = !removals.empty() && rng() % 8 != 0 ? removals[rng() % removals.size()]
                                                              : moves[rng() % moves.size()];
        const solver::Step step = solver::Play(p, move, facts);
        if (step.End != Outcome::Playing) break;
        for (const std::string& action : solver::MoveActions(p, move, picked)) {
            script += action + "\n";
        }
        p = step.After;
    }
    return {script, p, facts};
}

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
