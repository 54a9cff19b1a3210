// Complete games played headless, animation off: how many per second.
#include <benchmark/benchmark.h>

#include "table/model/headless_table.h"
#include "tests/support/auto_player.h"

namespace tessary {
namespace {

// One table and one player serve every iteration; each iteration deals a fresh game through the
// input path and lets the player finish it, so the timed work is whole games.
void BM_CompleteRandomGames(benchmark::State& state) {
    HeadlessTable table(42);
    table.Window().Options = {0, 2, 0};
    table.DealNew();
    const TableModel& model = table.Model();
    AutoPlayer player(table, 7);
    int64_t steps = 0;
    int64_t cleared = 0;
    for (auto _ : state) {
        table.Input().DealNew();
        steps += player.PlayToEnd();
        // The model reference stays bound to the same table, so it shows the game just played.
        if (model.ClearMessage().Shown) ++cleared;
    }
    // kIsRate divides the iteration count by the elapsed time, giving games per second.
    state.counters["games/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["steps/game"] =
        benchmark::Counter(static_cast<double>(steps) / static_cast<double>(state.iterations()));
    state.counters["cleared %"] = benchmark::Counter(100.0 * static_cast<double>(cleared) /
                                                     static_cast<double>(state.iterations()));
}
BENCHMARK(BM_CompleteRandomGames)->Unit(benchmark::kMicrosecond);

void BM_ShuffleAndDeal(benchmark::State& state) {
    HeadlessTable table(42);
    for (auto _ : state) {
        table.Input().DealNew();
        // Keeping the deck observable stops the compiler from dropping the deal as unused.
        benchmark::DoNotOptimize(table.State().Deck);
    }
}
BENCHMARK(BM_ShuffleAndDeal)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessary

BENCHMARK_MAIN();
