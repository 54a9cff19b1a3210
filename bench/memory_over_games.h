#pragma once

#include <cstdint>
#include <cstdio>

#include "bench/proc_status.h"

namespace tessary::bench {

// Memory of a process that plays games one after the other: the peak before
// the first game and after `games` games, then how resident memory, the heap
// in use and the peak move over as many games again. The first round may
// still fill caches; the second one shows any growth from game to game.
struct MemoryOverGames {
    int Games = 0;
    int64_t PeakBeforeKib = 0;
    int64_t PeakAfterKib = 0;
    int64_t PeakAfterSecondKib = 0;
    int64_t ResidentGrowthKib = 0;  // over the second round
    int64_t HeapGrowthKib = 0;      // over the second round
    int GamesRaisingPeak = 0;       // in the second round
};

// playOne() plays one complete game.
template <class PlayOne>
MemoryOverGames TrackMemoryOverGames(int games, PlayOne playOne) {
    MemoryOverGames m;
    m.Games = games;
    m.PeakBeforeKib = PeakResidentKib();
    for (int i = 0; i < games; ++i) playOne();
    m.PeakAfterKib = PeakResidentKib();
    const int64_t resident = ResidentKib();
    const int64_t heap = HeapInUseKib();
    int64_t peak = m.PeakAfterKib;
    for (int i = 0; i < games; ++i) {
        playOne();
        const int64_t now = PeakResidentKib();
        if (now > peak) ++m.GamesRaisingPeak;
        peak = now;
    }
    m.PeakAfterSecondKib = peak;
    m.ResidentGrowthKib = ResidentKib() - resident;
    m.HeapGrowthKib = HeapInUseKib() - heap;
    return m;
}

inline void PrintMemoryOverGames(const char* prefix, const MemoryOverGames& m) {
    std::printf("%s_games=%d\n", prefix, m.Games);
    std::printf("%s_hwm_before_kib=%lld\n", prefix, static_cast<long long>(m.PeakBeforeKib));
    std::printf("%s_hwm_after_kib=%lld\n", prefix, static_cast<long long>(m.PeakAfterKib));
    std::printf("%s_hwm_after_second_kib=%lld\n", prefix,
                static_cast<long long>(m.PeakAfterSecondKib));
    std::printf("%s_rss_growth_second_kib=%lld\n", prefix,
                static_cast<long long>(m.ResidentGrowthKib));
    std::printf("%s_heap_growth_second_kib=%lld\n", prefix,
                static_cast<long long>(m.HeapGrowthKib));
    std::printf("%s_games_raising_peak_second=%d\n", prefix, m.GamesRaisingPeak);
}

}  // namespace tessary::bench
