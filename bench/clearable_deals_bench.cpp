// How long a player of `tessary --clearable` waits for a deal: each new game
// shuffles from a fresh seed and deals the first deck the solver proves
// clearable within its budget, as the game does, on the same table the
// window lays out. Seeds 1..DEALS, one deal each.
//
//   bench_clearable_deals [DEALS]     (default 10000)
//
// Prints key=value lines: the wall and thread CPU time of a deal (median,
// 99th percentile, maximum), the slowest seed, and the decks tried per deal.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "engine/solver/clearable_deal.h"
#include "table/model/headless_table.h"

namespace {

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double At(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const auto i = static_cast<size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[i];
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tessary;
    const long deals = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 10000;
    if (deals < 1 || deals > 10'000'000) {
        std::fprintf(stderr, "usage: bench_clearable_deals [DEALS]\n");
        return 2;
    }
    std::vector<double> wall;
    std::vector<double> cpu;
    long tries = 0;
    long mostTries = 0;
    long slowestSeed = 0;
    double slowest = -1;
    for (long seed = 1; seed <= deals; ++seed) {
        HeadlessTable table(static_cast<uint32_t>(seed));
        long triesNow = 0;
        table.Window().DealsDeck = [&](const std::array<CardCode, kSlotCount>& deck) {
            ++triesNow;
            return solver::ProvenClearable(deck);
        };
        const double cpu0 = ThreadCpuMs();
        const auto wall0 = std::chrono::steady_clock::now();
        table.DealNew();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - wall0;
        cpu.push_back(ThreadCpuMs() - cpu0);
        wall.push_back(took.count());
        if (took.count() > slowest) {
            slowest = took.count();
            slowestSeed = seed;
        }
        tries += triesNow;
        mostTries = std::max(mostTries, triesNow);
    }
    std::printf("clearable_deals=%ld\n", deals);
    std::printf("clearable_budget_positions=%llu\n",
                static_cast<unsigned long long>(solver::kClearableDealPositions));
    std::printf("clearable_wall_median_ms=%.2f\n", At(wall, 0.5));
    std::printf("clearable_wall_p99_ms=%.2f\n", At(wall, 0.99));
    std::printf("clearable_wall_max_ms=%.2f\n", At(wall, 1.0));
    std::printf("clearable_cpu_median_ms=%.2f\n", At(cpu, 0.5));
    std::printf("clearable_cpu_p99_ms=%.2f\n", At(cpu, 0.99));
    std::printf("clearable_cpu_max_ms=%.2f\n", At(cpu, 1.0));
    std::printf("clearable_slowest_seed=%ld\n", slowestSeed);
    std::printf("clearable_tries_mean=%.2f\n",
                static_cast<double>(tries) / static_cast<double>(deals));
    std::printf("clearable_tries_max=%ld\n", mostTries);
    return 0;
}
