#pragma once

// Solving many fresh deals in a row, for tessary-solve --stats and the
// benchmark: what each deal allows and how long it took.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <vector>

#include "engine/solver/solver.h"
#include "replay/deal_figures.h"

namespace tessary {

// The game dealt as the replay tool's `seed N` deals it.
GameState DealOfSeed(uint32_t seed);

// Solves the deals of seeds first..last, `jobs` at a time (each with its
// share of the memory in `limits`), and hands each verdict to `each` as it
// is reached (in any order, one call at a time) with how many are done.
// Nothing is kept from one deal to the next.
void SolveEachSeed(uint32_t first, uint32_t last, const solver::Limits& limits, int jobs,
                   const std::function<void(const DealVerdict&, uint64_t done)>& each);

// The same, for a few deals: `progress` (may be empty) is told after each
// deal how many are done; the verdicts come in seed order.
std::vector<DealVerdict> SolveSeeds(uint32_t first, uint32_t last, const solver::Limits& limits,
                                    int jobs, const std::function<void(size_t done)>& progress);

// Shares with their 95 % intervals, the spread of the best scores (unless
// the best score was left out) and the solve times, as text for a reader.
void PrintStats(const DealFigures& figures, bool withBest, std::ostream& out);
void PrintStats(const std::vector<DealVerdict>& verdicts, bool withBest, std::ostream& out);

// The same figures as key=value lines, for the benchmark table.
void PrintStatsFields(const DealFigures& figures, bool withBest, std::ostream& out);
void PrintStatsFields(const std::vector<DealVerdict>& verdicts, bool withBest, std::ostream& out);

// A 95 % interval of a share (Wilson's score interval), in [0, 1].
struct Interval {
    double Low = 0;
    double High = 0;
};
Interval ShareInterval(size_t hits, size_t total);

}  // namespace tessary
