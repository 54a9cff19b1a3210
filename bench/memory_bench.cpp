// Memory of the game played headless in one process, no window: the peak
// before the first deal and after 100 complete games, and whether anything
// grows from game to game over the next 100. Prints key=value lines.
#include <cstdio>
#include <memory>

#include "bench/memory_over_games.h"
#include "table/model/headless_table.h"
#include "tests/support/auto_player.h"

int main() {
    using namespace tessary;
    // Opened before anything is measured: printing allocates a buffer.
    std::fflush(stdout);
    const int64_t peakAtStart = bench::PeakResidentKib();

    HeadlessTable table(42);
    table.Window().Options = {0, 2, 0};
    table.DealNew();
    AutoPlayer player(table, 7);

    int unfinished = 0;
    const bench::MemoryOverGames m = bench::TrackMemoryOverGames(100, [&] {
        table.Input().DealNew();
        if (player.PlayToEnd() < 0) ++unfinished;
    });
    std::printf("engine_hwm_start_kib=%lld\n", static_cast<long long>(peakAtStart));
    std::printf("engine_unfinished_games=%d\n", unfinished);
    bench::PrintMemoryOverGames("engine", m);
    return unfinished == 0 ? 0 : 1;
}
