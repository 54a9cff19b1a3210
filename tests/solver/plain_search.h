#pragma once

// Shared by the solver's tests: a plain search over every line of play from
// a position, with no bound and no move taken alone, and positions late in
// random games to search from.

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/queries.h"
#include "engine/solver/position.h"
#include "engine/solver/script_line.h"
#include "tests/solver/solver_support.h"

namespace tessary::testing {

using solver::CardFacts;
using solver::Move;
using solver::Outcome;
using solver::Position;

inline std::vector<Move> EveryMove(const Position& p, const CardFacts& facts) {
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
// field is small (`fewest` field cards and up to `spread` - 1 more):
// removals seven times as likely as turns.
inline Sample RandomLatePosition(uint32_t seed, bool retried, std::mt19937& rng, int fewest = 3,
                                 int spread = 10) {
    std::string script = "seed " + std::to_string(seed) + "\nsettings 0 2 0\n";
    if (retried) script += "press 21 1\nretry\n";
    const Played dealt(script);
    const CardFacts facts = CardFacts::Of(dealt.state().Deck, retried);
    Position p = solver::PositionOf(dealt.state(), facts);
    const int fieldLeft = fewest + static_cast<int>(rng() % static_cast<uint32_t>(spread));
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

}  // namespace tessary::testing
