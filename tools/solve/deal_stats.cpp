/*
 * Deals numbered seeds on a headless table, solves them across worker threads and turns the
 * verdicts into reports. SolveSeeds fills one verdict slot per seed, Summarize collects the
 * per-deal figures into a Summary and sorts them, and PrintStats and PrintStatsFields read that
 * Summary as prose or as key=value lines. Both printers take their 95 % bounds from ShareInterval.
 * Percentile assumes its input is already sorted, which Summarize guarantees.
 */
#include "tools/solve/deal_stats.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

#include "table/model/headless_table.h"

namespace tessary {

// Deals on a local table that is gone on return, so the state, on-table flags and whether the
// model's hand spot is enabled (taken as NextPassOffered) are copied into the returned struct by
// value.
SeededDeal DealOfSeed(uint32_t seed) {
    HeadlessTable table(seed);
    table.DealNew();
    const Game& game = table.CurrentGame();
    return {game.State, game.OnTable, table.Model().HandSpotEnabled()};
}

std::vector<DealVerdict> SolveSeeds(uint32_t first, uint32_t last, const solver::Limits& limits,
                                    int jobs, const std::function<void(size_t done)>& progress) {
    // A reversed range gives no verdicts, so the callers' zero-deal paths apply.
    if (last < first) return {};
    std::vector<DealVerdict> verdicts(static_cast<size_t>(last - first) + 1);
    // The job count is clamped to at least 1 and at most the number of deals or 64, whichever is
    // smaller: 3 deals with 8 jobs runs 3, and 0 jobs runs 1.
    jobs = std::clamp<int>(jobs, 1, static_cast<int>(std::min<size_t>(verdicts.size(), 64)));
    solver::Limits share = limits;
    // Each job gets an equal slice of the memo budget, so the jobs together stay within
    // limits.MemoBytes: 1024 bytes over 3 jobs gives 341 each, and the remainder is dropped.
    share.MemoBytes = limits.MemoBytes / static_cast<size_t>(jobs);
    std::atomic<size_t> next{0};
    std::mutex told;
    size_t done = 0;
    // Each worker claims the next index from the atomic counter, so no seed is solved twice, and
    // it writes only its own slot of verdicts. The vector therefore needs no lock, and results
    // keep seed order whatever order the deals finish in.
    auto work = [&] {
        for (size_t i = next++; i < verdicts.size(); i = next++) {
            const uint32_t seed = first + static_cast<uint32_t>(i);
            const SeededDeal deal = DealOfSeed(seed);
            // The clock covers only the solve, not the dealing before it.
            const auto start = std::chrono::steady_clock::now();
            const solver::Solution solution =
                solver::Solve(deal.State, deal.OnTable, deal.NextPassOffered, share);
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            verdicts[i] = {seed,
                           solution.Clearable,
                           solution.Perfect,
                           solution.Best,
                           solution.BestProven,
                           took.count(),
                           solution.Positions,
                           solution.MemoFull};
            // Under the lock, done rises by one per finished deal and the callback runs one thread
            // at a time, so progress sees 1, 2, 3… in order, on whichever worker finished.
            const std::lock_guard<std::mutex> lock(told);
            ++done;
            if (progress) progress(done);
        }
    };
    std::vector<std::thread> workers;
    // Starts jobs−1 extra threads. The calling thread works as the last job, and every worker is
    // joined before the verdicts are returned.
    for (int j = 1; j < jobs; ++j) workers.emplace_back(work);
    work();
    for (std::thread& worker : workers) worker.join();
    return verdicts;
}

// Wilson score interval. For 5 hits of 10: p = 0.5, the centre is 0.5 + 3.8415/20 = 0.6921, the
// spread is 1.96·√(0.025 + 0.0096) = 0.3646 and the scale is 1.3841, giving about [0.2366,
// 0.7634]. With no trials nothing is known, so the whole range is returned.
Interval ShareInterval(size_t hits, size_t total) {
    if (total == 0) return {0, 1};
    constexpr double z = 1.959963984540054;  // two-sided 95 %
    const double n = static_cast<double>(total);
    const double p = static_cast<double>(hits) / n;
    const double centre = p + z * z / (2 * n);
    const double spread = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n));
    const double scale = 1 + z * z / n;
    // The clamps keep rounding from pushing either bound outside [0, 1].
    return {std::max(0.0, (centre - spread) / scale), std::min(1.0, (centre + spread) / scale)};
}

namespace {

// The value below which `share` of the sorted values lie (nearest rank).
template <typename T>
T Percentile(const std::vector<T>& sorted, double share) {
    // An empty vector gives T's default value, 0 for the numbers used here.
    if (sorted.empty()) return T{};
    // The nearest rank is 1-based: with 10 values, share 0.5 gives rank 5, which is sorted[4], and
    // share 0.99 gives ceil(9.9) = 10, the largest value. Share 0 would give rank 0, which the
    // clamp raises to 1.
    const auto rank = static_cast<size_t>(std::ceil(share * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

// Counts plus per-deal copies of the scores, times and position counts, each sorted ascending by
// Summarize. Slowest points into the verdicts it was built from, so it is valid only while that
// vector lives.
struct Summary {
    size_t Deals = 0;
    size_t Clearable = 0;
    size_t Perfect = 0;
    size_t MemoFull = 0;
    size_t BestProven = 0;
    std::vector<int32_t> Best;           // every deal
    std::vector<int32_t> BestCleared;    // deals that can be cleared
    std::vector<int32_t> BestUncleared;  // the others
    std::vector<double> Times;
    std::vector<uint64_t> Positions;
    const DealVerdict* Slowest = nullptr;
};

// Works in one pass. Each bool adds 0 or 1 to its count, and each best score goes into the full
// list and into exactly one of the cleared and uncleared lists.
Summary Summarize(const std::vector<DealVerdict>& verdicts) {
    Summary s;
    s.Deals = verdicts.size();
    for (const DealVerdict& v : verdicts) {
        s.Clearable += v.Clearable;
        s.Perfect += v.Perfect;
        s.MemoFull += v.MemoFull;
        s.BestProven += v.BestProven;
        s.Best.push_back(v.Best);
        (v.Clearable ? s.BestCleared : s.BestUncleared).push_back(v.Best);
        s.Times.push_back(v.Milliseconds);
        s.Positions.push_back(v.Positions);
        // The strict comparison keeps the earliest of equally slow deals. Slowest stays null only
        // when there are no verdicts.
        if (!s.Slowest || v.Milliseconds > s.Slowest->Milliseconds) s.Slowest = &v;
    }
    // Sorting lets Percentile, front() and back() give the median, the lowest and the highest.
    for (auto* values : {&s.Best, &s.BestCleared, &s.BestUncleared}) {
        std::sort(values->begin(), values->end());
    }
    std::sort(s.Times.begin(), s.Times.end());
    std::sort(s.Positions.begin(), s.Positions.end());
    return s;
}

// Formats with a fixed number of decimals, so Fixed(3.14159, 2) gives "3.14".
std::string Fixed(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

// For 5 hits of 10 this gives "5 of 10 = 50.00 % (95 % interval 23.66 % to 76.34 %)".
std::string ShareLine(size_t hits, size_t total) {
    const Interval interval = ShareInterval(hits, total);
    // A zero total prints 0 % rather than dividing by zero.
    const double share =
        total == 0 ? 0 : 100.0 * static_cast<double>(hits) / static_cast<double>(total);
    return std::to_string(hits) + " of " + std::to_string(total) + " = " + Fixed(share, 2) +
           " % (95 % interval " + Fixed(100 * interval.Low, 2) + " % to " +
           Fixed(100 * interval.High, 2) + " %)";
}

// 1234 ms prints as "1.23 s", 56.78 ms as "56.8 ms" and 3.456 ms as "3.46 ms".
std::string Duration(double ms) {
    if (ms >= 1000) return Fixed(ms / 1000, 2) + " s";
    return Fixed(ms, ms >= 10 ? 1 : 2) + " ms";
}

// Draws one row per 500-point bin, from the lowest value's bin to the highest's, with bars scaled
// so that the fullest bin is 40 characters wide.
void Histogram(const std::vector<int32_t>& sorted, std::ostream& out) {
    if (sorted.empty()) {
        out << "    (none)\n";
        return;
    }
    constexpr int32_t kBin = 500;
    // Uses floor rather than integer division so that negatives land in the bin below: −1 falls in
    // bin −1, labelled −500 to −1, not in bin 0.
    auto binOf = [](int32_t v) { return static_cast<int32_t>(std::floor(v / double{kBin})); };
    std::map<int32_t, size_t> bins;
    // Every bin between the ends is created at zero first, so gaps show as empty rows instead of
    // vanishing.
    for (int32_t b = binOf(sorted.front()); b <= binOf(sorted.back()); ++b) bins[b] = 0;
    for (const int32_t v : sorted) ++bins[binOf(v)];
    // Starting at 1 keeps the bar division well defined.
    size_t most = 1;
    for (const auto& [bin, count] : bins) most = std::max(most, count);
    for (const auto& [bin, count] : bins) {
        char label[48];
        std::snprintf(label, sizeof label, "%6d to %6d", bin * kBin, bin * kBin + kBin - 1);
        // Rounds up, so any non-empty bin shows at least one '#': a count of 3 against a largest
        // bin of 10 gives (120 + 9)/10 = 12 characters.
        const size_t bar = (count * 40 + most - 1) / most;
        char countText[24];
        std::snprintf(countText, sizeof countText, "%7zu", count);
        out << "    " << label << countText << "  " << std::string(bar, '#') << "\n";
    }
}

// front() and back() need at least one deal, which PrintStats has checked before calling this.
void PrintBestScores(const Summary& s, std::ostream& out) {
    out << "Best score, all deals: median " << Percentile(s.Best, 0.5) << ", lowest "
        << s.Best.front() << ", highest " << s.Best.back() << "\n";
    out << "  proven best (no line scores more): " << s.BestProven << " of " << s.Deals
        << "; for the others the best line found\n";
    // Prints a median only for a non-empty group, then its histogram, which prints "(none)" when
    // the group is empty.
    const auto group = [&out](const char* label, const std::vector<int32_t>& best) {
        out << "  " << label << ": ";
        if (best.empty()) {
            out << "none\n";
        } else {
            out << "median " << Percentile(best, 0.5) << "\n";
        }
        Histogram(best, out);
    };
    group("deals that can be cleared (score of the cleared game)", s.BestCleared);
    group("deals that cannot (score when no move is left)", s.BestUncleared);
}

}  // namespace

// Prints the deal count and seed range, the clearable and perfect shares, the best scores when
// wanted, then times and position counts. Every line after the early return relies on there being
// at least one deal.
void PrintStats(const std::vector<DealVerdict>& verdicts, bool withBest, std::ostream& out) {
    const Summary s = Summarize(verdicts);
    // Returning here keeps front(), back() and Slowest from being used on an empty summary.
    if (s.Deals == 0) {
        out << "No deals solved.\n";
        return;
    }
    // The range is the seeds of the first and last verdicts as given.
    out << "Deals: " << s.Deals << " (seeds " << verdicts.front().Seed << " to "
        << verdicts.back().Seed << "), every card known\n";
    out << "Clearable: " << ShareLine(s.Clearable, s.Deals) << "\n";
    out << "Perfect:   " << ShareLine(s.Perfect, s.Deals) << "\n";
    if (withBest) PrintBestScores(s, out);
    // With fewer than 100 deals the 99th percentile is the maximum: for 50 deals, ceil(49.5) = 50.
    out << "Solve time: median " << Duration(Percentile(s.Times, 0.5)) << ", 99th percentile "
        << Duration(Percentile(s.Times, 0.99)) << ", maximum " << Duration(s.Times.back())
        << " (seed " << s.Slowest->Seed << ")\n";
    out << "Positions searched: median " << Percentile(s.Positions, 0.5) << ", maximum "
        << s.Positions.back() << "\n";
    // Shown only when some deal's positions overflowed its memo.
    if (s.MemoFull > 0) {
        out << "Deals whose positions did not all fit in memory: " << s.MemoFull << "\n";
    }
}

// Zero deals print nothing at all, since the lines below need a slowest deal and non-empty sorted
// lists.
void PrintStatsFields(const std::vector<DealVerdict>& verdicts, bool withBest, std::ostream& out) {
    const Summary s = Summarize(verdicts);
    if (s.Deals == 0) return;
    const Interval clear = ShareInterval(s.Clearable, s.Deals);
    const Interval perfect = ShareInterval(s.Perfect, s.Deals);
    out << "solver_deals=" << s.Deals << "\n";
    out << "solver_clearable=" << s.Clearable << "\n";
    // 100.0 makes the division floating point, so 1 of 3 prints 33.33 and not 0.
    out << "solver_clearable_pct=" << Fixed(100.0 * s.Clearable / s.Deals, 2) << "\n";
    out << "solver_clearable_low_pct=" << Fixed(100 * clear.Low, 2) << "\n";
    out << "solver_clearable_high_pct=" << Fixed(100 * clear.High, 2) << "\n";
    out << "solver_perfect=" << s.Perfect << "\n";
    out << "solver_perfect_pct=" << Fixed(100.0 * s.Perfect / s.Deals, 2) << "\n";
    out << "solver_perfect_low_pct=" << Fixed(100 * perfect.Low, 2) << "\n";
    out << "solver_perfect_high_pct=" << Fixed(100 * perfect.High, 2) << "\n";
    if (withBest) {
        out << "solver_best_median=" << Percentile(s.Best, 0.5) << "\n";
        out << "solver_best_proven=" << s.BestProven << "\n";
        // A median for an empty subset is left out rather than printed as 0.
        if (!s.BestCleared.empty()) {
            out << "solver_best_cleared_median=" << Percentile(s.BestCleared, 0.5) << "\n";
        }
        if (!s.BestUncleared.empty()) {
            out << "solver_best_uncleared_median=" << Percentile(s.BestUncleared, 0.5) << "\n";
        }
    }
    out << "solver_time_median_ms=" << Fixed(Percentile(s.Times, 0.5), 3) << "\n";
    out << "solver_time_p99_ms=" << Fixed(Percentile(s.Times, 0.99), 3) << "\n";
    out << "solver_time_max_ms=" << Fixed(s.Times.back(), 3) << "\n";
    out << "solver_slowest_seed=" << s.Slowest->Seed << "\n";
    out << "solver_positions_median=" << Percentile(s.Positions, 0.5) << "\n";
    out << "solver_positions_max=" << s.Positions.back() << "\n";
    out << "solver_memo_full=" << s.MemoFull << "\n";
}

}  // namespace tessary
