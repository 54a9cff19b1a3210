/*
 * Solves a run of seeded deals across worker threads and turns their verdicts into text.
 * SolveEachSeed deals each seed through DealOfSeed and solves it with a per-job share of the
 * memory budget. It hands each verdict to a callback under one mutex, and SolveSeeds uses that
 * callback to store the verdicts by seed. DealFigures gathers verdicts, and PrintStats and
 * PrintStatsFields print the same figures either as sentences or as key=value lines, with shares
 * bounded by ShareInterval.
 */
#include "replay/deal_stats.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <system_error>
#include <thread>

#include "table/model/headless_table.h"

namespace tessary {

// A fresh table for each call, so nothing carries from one seed to the next; only the dealt state
// outlives it.
GameState DealOfSeed(uint32_t seed) {
    HeadlessTable table(seed);
    table.DealNew();
    return table.State();
}

void SolveEachSeed(uint32_t first, uint32_t last, const solver::Limits& limits, int jobs,
                   const std::function<void(const DealVerdict&, uint64_t done)>& each) {
    if (last < first) return;
    // Counted in 64 bits so the full range, first 0 and last UINT32_MAX, gives 4294967296 rather
    // than wrapping to 0.
    const uint64_t count = uint64_t{last} - first + 1;
    // At least one job and no more than there are deals, capped at 64: asking for 0 jobs gives 1,
    // and asking for 100 with 10 deals gives 10.
    jobs = static_cast<int>(std::clamp<uint64_t>(static_cast<uint64_t>(std::max(jobs, 1)), 1,
                                                 std::min<uint64_t>(count, 64)));
    solver::Limits share = limits;
    // Every job gets an equal slice, so the jobs together stay within the given budget: 1024 MiB
    // over 4 jobs is 256 MiB each.
    share.MemoBytes = limits.MemoBytes / static_cast<size_t>(jobs);
    // Hands out deal indices: each fetch-and-increment gives a job an index no other job gets, so
    // every deal is solved once whatever the jobs' speeds.
    std::atomic<uint64_t> next{0};
    std::mutex told;
    uint64_t done = 0;
    auto solveDeals = [&] {
        // A job stops once its fetched index reaches count, which is also how a failure halts the
        // others.
        for (uint64_t i = next++; i < count; i = next++) {
            const uint32_t seed = first + static_cast<uint32_t>(i);
            const GameState deal = DealOfSeed(seed);
            const auto start = std::chrono::steady_clock::now();
            const solver::Solution solution = solver::Solve(deal, share);
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            const DealVerdict verdict{seed,
                                      solution.Clearable,
                                      solution.Perfect,
                                      solution.Best,
                                      solution.BestProven,
                                      took.count(),
                                      solution.Positions,
                                      solution.MemoFull};
            // The lock runs the callback one call at a time and keeps `done` counting 1, 2, ... in
            // arrival order, not seed order; a slow callback holds up every job waiting to report.
            const std::lock_guard<std::mutex> lock(told);
            ++done;
            if (each) each(verdict, done);
        }
    };
    // The first failure of any job (memory that ran out, say): the others
    // stop at their next deal, and it is thrown again here once all ended.
    std::exception_ptr failure;
    auto work = [&] {
        try {
            solveDeals();
        } catch (...) {
            // Pushes the shared counter to the end so every other job's next fetch ends its loop;
            // a deal another job is already solving is still finished and reported.
            next = count;
            const std::lock_guard<std::mutex> lock(told);
            // Set under the same mutex, so only the first failure is kept.
            if (!failure) failure = std::current_exception();
        }
    };
    std::vector<std::thread> workers;
    for (int j = 1; j < jobs; ++j) {
        // A job that cannot be started (no memory for its stack) leaves its
        // deals to the others.
        try {
            workers.emplace_back(work);
        } catch (const std::system_error&) {
            break;
        }
    }
    // The calling thread is one of the jobs too, so only jobs - 1 threads are started and the work
    // still goes on if none of them could be.
    work();
    for (std::thread& worker : workers) worker.join();
    // Rethrown only after every thread is joined, so no job still uses the locals it captured by
    // reference.
    if (failure) std::rethrow_exception(failure);
}

std::vector<DealVerdict> SolveSeeds(uint32_t first, uint32_t last, const solver::Limits& limits,
                                    int jobs, const std::function<void(size_t done)>& progress) {
    if (last < first) return {};
    // One entry per seed, filled at index Seed - first, so the result is in seed order although
    // verdicts arrive in any order; the callback writes without its own lock because SolveEachSeed
    // calls it one at a time.
    std::vector<DealVerdict> verdicts(static_cast<size_t>(last - first) + 1);
    SolveEachSeed(first, last, limits, jobs, [&](const DealVerdict& verdict, uint64_t done) {
        verdicts[verdict.Seed - first] = verdict;
        if (progress) progress(static_cast<size_t>(done));
    });
    return verdicts;
}

Interval ShareInterval(size_t hits, size_t total) {
    // No deals tell nothing about the share, so the whole range is returned.
    if (total == 0) return {0, 1};
    constexpr double z = 1.959963984540054;  // two-sided 95 %
    const double n = static_cast<double>(total);
    const double p = static_cast<double>(hits) / n;
    const double centre = p + z * z / (2 * n);
    const double spread = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n));
    const double scale = 1 + z * z / n;
    return {std::max(0.0, (centre - spread) / scale), std::min(1.0, (centre + spread) / scale)};
}

namespace {

DealFigures FiguresOf(const std::vector<DealVerdict>& verdicts) {
    DealFigures figures;
    for (const DealVerdict& verdict : verdicts) figures.Add(verdict);
    return figures;
}

std::string Fixed(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

std::string ShareLine(uint64_t hits, uint64_t total) {
    const Interval interval = ShareInterval(hits, total);
    // With total 0 the share prints as 0.00 % and the interval as 0.00 % to 100.00 %.
    const double share =
        total == 0 ? 0 : 100.0 * static_cast<double>(hits) / static_cast<double>(total);
    return std::to_string(hits) + " of " + std::to_string(total) + " = " + Fixed(share, 2) +
           " % (95 % interval " + Fixed(100 * interval.Low, 2) + " % to " +
           Fixed(100 * interval.High, 2) + " %)";
}

// Seconds from one second up, otherwise milliseconds with one decimal from 10 ms and two below:
// 1500 gives 1.50 s, 25.5 gives 25.5 ms and 3.25 gives 3.25 ms.
std::string Duration(double ms) {
    if (ms >= 1000) return Fixed(ms / 1000, 2) + " s";
    return Fixed(ms, ms >= 10 ? 1 : 2) + " ms";
}

void Histogram(const WholeSpread& spread, std::ostream& out) {
    if (spread.Empty()) {
        out << "    (none)\n";
        return;
    }
    constexpr int32_t kBin = 500;
    // Bins of 500 values, floored so negative scores go to their own bins: -1 lands in bin -1
    // (-500 to -1), 499 in bin 0 and 500 in bin 1.
    auto binOf = [](int32_t v) { return static_cast<int32_t>(std::floor(v / double{kBin})); };
    std::map<int32_t, uint64_t> bins;
    // Every bin from the lowest score's to the highest's is made first, at zero, so empty
    // stretches still show as rows.
    for (int32_t b = binOf(spread.Lowest()); b <= binOf(spread.Highest()); ++b) bins[b] = 0;
    for (const auto& [value, count] : spread.Counts()) bins[binOf(value)] += count;
    // Starts at 1 so the division below never divides by zero.
    uint64_t most = 1;
    for (const auto& [bin, count] : bins) most = std::max(most, count);
    for (const auto& [bin, count] : bins) {
        char label[48];
        std::snprintf(label, sizeof label, "%6d to %6d", bin * kBin, bin * kBin + kBin - 1);
        // Bar length rounded up on a 40-mark scale of the fullest bin, so any bin holding a deal
        // shows at least one mark: with most 100, a count of 1 gives (40 + 99) / 100 = 1 and 100
        // gives 40.
        const auto bar = static_cast<size_t>((count * 40 + most - 1) / most);
        char countText[24];
        std::snprintf(countText, sizeof countText, "%7llu", static_cast<unsigned long long>(count));
        out << "    " << label << countText << "  " << std::string(bar, '#') << "\n";
    }
}

// The median, lowest and highest best score over all deals, then a median and a histogram each for
// deals that can be cleared and those that cannot.
void PrintBestScores(const DealFigures& s, std::ostream& out) {
    out << "Best score, all deals: median " << s.Best.Percentile(0.5) << ", lowest "
        << s.Best.Lowest() << ", highest " << s.Best.Highest() << "\n";
    out << "  proven best (no line scores more): " << s.BestProven << " of " << s.Deals
        << "; for the others the best line found\n";
    const auto group = [&out](const char* label, const WholeSpread& best) {
        out << "  " << label << ": ";
        if (best.Empty()) {
            out << "none\n";
        } else {
            out << "median " << best.Percentile(0.5) << "\n";
        }
        Histogram(best, out);
    };
    group("deals that can be cleared (score of the cleared game)", s.BestCleared);
    group("deals that cannot (score when no move is left)", s.BestUncleared);
}

// Rounds to the nearest whole number, halves away from zero, before printing: 2.5 gives 3.
std::string Whole(double value) {
    return std::to_string(static_cast<uint64_t>(std::llround(value)));
}

}  // namespace

void PrintStats(const DealFigures& s, bool withBest, std::ostream& out) {
    // No deals means nothing to measure: one line is printed, and none of the spreads is read.
    if (s.Deals == 0) {
        out << "No deals solved.\n";
        return;
    }
    out << "Deals: " << s.Deals << " (seeds " << s.FirstSeed << " to " << s.LastSeed
        << "), every card known\n";
    out << "Clearable: " << ShareLine(s.Clearable, s.Deals) << "\n";
    out << "Perfect:   " << ShareLine(s.Perfect, s.Deals) << "\n";
    if (withBest) PrintBestScores(s, out);
    out << "Solve time: median " << Duration(s.Milliseconds.Percentile(0.5)) << ", 99th percentile "
        << Duration(s.Milliseconds.Percentile(0.99)) << ", maximum "
        << Duration(s.Milliseconds.Highest()) << " (seed " << s.SlowestSeed << ")\n";
    out << "Positions searched: median " << Whole(s.Positions.Percentile(0.5)) << ", maximum "
        << Whole(s.Positions.Highest()) << "\n";
    // Left out when no deal filled its memo.
    if (s.MemoFull > 0) {
        out << "Deals whose positions did not all fit in memory: " << s.MemoFull << "\n";
    }
}

void PrintStats(const std::vector<DealVerdict>& verdicts, bool withBest, std::ostream& out) {
    PrintStats(FiguresOf(verdicts), withBest, out);
}

// The key=value counterpart of PrintStats; the optional best-score keys sit between the perfect
// and the time keys.
void PrintStatsFields(const DealFigures& s, bool withBest, std::ostream& out) {
    // Prints nothing at all for no deals, which also keeps `percent` from dividing by zero.
    if (s.Deals == 0) return;
    const Interval clear = ShareInterval(s.Clearable, s.Deals);
    const Interval perfect = ShareInterval(s.Perfect, s.Deals);
    const auto percent = [&s](uint64_t hits) {
        return Fixed(100.0 * static_cast<double>(hits) / static_cast<double>(s.Deals), 2);
    };
    out << "solver_deals=" << s.Deals << "\n";
    out << "solver_clearable=" << s.Clearable << "\n";
    out << "solver_clearable_pct=" << percent(s.Clearable) << "\n";
    out << "solver_clearable_low_pct=" << Fixed(100 * clear.Low, 2) << "\n";
    out << "solver_clearable_high_pct=" << Fixed(100 * clear.High, 2) << "\n";
    out << "solver_perfect=" << s.Perfect << "\n";
    out << "solver_perfect_pct=" << percent(s.Perfect) << "\n";
    out << "solver_perfect_low_pct=" << Fixed(100 * perfect.Low, 2) << "\n";
    out << "solver_perfect_high_pct=" << Fixed(100 * perfect.High, 2) << "\n";
    if (withBest) {
        out << "solver_best_median=" << s.Best.Percentile(0.5) << "\n";
        out << "solver_best_proven=" << s.BestProven << "\n";
        // A group without deals gets no median key rather than a made-up value.
        if (!s.BestCleared.Empty()) {
            out << "solver_best_cleared_median=" << s.BestCleared.Percentile(0.5) << "\n";
        }
        if (!s.BestUncleared.Empty()) {
            out << "solver_best_uncleared_median=" << s.BestUncleared.Percentile(0.5) << "\n";
        }
    }
    out << "solver_time_median_ms=" << Fixed(s.Milliseconds.Percentile(0.5), 3) << "\n";
    out << "solver_time_p99_ms=" << Fixed(s.Milliseconds.Percentile(0.99), 3) << "\n";
    out << "solver_time_max_ms=" << Fixed(s.Milliseconds.Highest(), 3) << "\n";
    out << "solver_slowest_seed=" << s.SlowestSeed << "\n";
    out << "solver_positions_median=" << Whole(s.Positions.Percentile(0.5)) << "\n";
    out << "solver_positions_max=" << Whole(s.Positions.Highest()) << "\n";
    out << "solver_memo_full=" << s.MemoFull << "\n";
}

void PrintStatsFields(const std::vector<DealVerdict>& verdicts, bool withBest, std::ostream& out) {
    PrintStatsFields(FiguresOf(verdicts), withBest, out);
}

}  // namespace tessary
