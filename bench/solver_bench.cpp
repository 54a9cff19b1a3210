// The solver over many fresh deals: solve times, peak memory, and the
// figures of the README's table (the shares of deals that can be cleared
// and played perfect, with their intervals, and the best scores).
//
//   bench_solver [DEALS [JOBS]]     seeds 1..DEALS (default 10000), JOBS at once
//
// Prints key=value lines; a progress line on standard error.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "bench/proc_status.h"
#include "replay/deal_stats.h"

int main(int argc, char** argv) {
    using namespace tessary;
    const long deals = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 10000;
    const long jobs = argc > 2 ? std::strtol(argv[2], nullptr, 10)
                               : std::max(1u, std::thread::hardware_concurrency());
    if (deals < 1 || jobs < 1 || jobs > 64) {
        std::fprintf(stderr, "usage: bench_solver [DEALS [JOBS]]\n");
        return 2;
    }
    const solver::Limits limits;
    const auto start = std::chrono::steady_clock::now();
    auto last = start;
    const auto verdicts = SolveSeeds(
        1, static_cast<uint32_t>(deals), limits, static_cast<int>(jobs), [&](size_t done) {
            const auto now = std::chrono::steady_clock::now();
            if (now - last < std::chrono::seconds(10) && done != static_cast<size_t>(deals)) return;
            last = now;
            std::fprintf(stderr, "  solver: %zu of %ld deals\n", done, deals);
        });
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    PrintStatsFields(verdicts, true, std::cout);
    std::printf("solver_jobs=%ld\n", jobs);
    std::printf("solver_wall_s=%.1f\n", took.count());
    std::printf("solver_best_positions=%llu\n",
                static_cast<unsigned long long>(limits.BestPositions));
    std::printf("solver_peak_memory_mib=%.1f\n",
                static_cast<double>(bench::PeakResidentKib()) / 1024.0);
    return 0;
}
