#pragma once

// Solving many fresh deals in a row, for tessary-solve --stats and the
// benchmark: what each deal allows and how long it took.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <vector>

#include "engine/solver/solver.h"

namespace tessary {

struct DealVerdict {
    uint32_t Seed = 0;
    bool Clearable = false;
    bool Perfect = false;
    int32_t Best = 0;
    bool BestProven = false;
    double Milliseconds = 0;
    uint64_t Positions = 0;
    bool MemoFull = false;
};

// The game dealt as the replay tool's `seed N` deals it.
struct SeededDeal {
    GameState State;
    OnTableFlags OnTable{};
    bool NextPassOffered = false;
};
SeededDeal DealOfSeed(uint32_t seed);

// Solves the deals of seeds first..last, `jobs` at a time (each with its
// share of the memory in `limits`); `progress` (may be empty) is told after
// each deal how many are done. The verdicts come in seed order.
std::vector<DealVerdict> SolveSeeds(uint32_t first, uint32_t last, const solver::Limits& limits,
                                    int jobs, const std::function<void(size_t done)>& progress);

// Shares with their 95 % intervals, the spread of the best scores (unless
// the best score was left out) and the solve times, as text for a reader.
void PrintStats(const std::vector<DealVerdict>& verdicts, bool withBest, std::ostream& out);

// The same figures as key=value lines, for the benchmark table.
void PrintStatsFields(const std::vector<DealVerdict>& verdicts, bool withBest, std::ostream& out);

// A 95 % interval of a share (Wilson's score interval), in [0, 1].
struct Interval {
    double Low = 0;
    double High = 0;
};
Interval ShareInterval(size_t hits, size_t total);

}  // namespace tessary
