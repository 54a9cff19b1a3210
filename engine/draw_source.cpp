/*
 * Reseeds the twister from the high-resolution clock reading, with its two 32-bit halves folded
 * together.
 */
#include "engine/draw_source.h"

#include <chrono>

namespace tessary {

void ClockSeededDraws::Reseed() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    rng_.seed(SeedFor(static_cast<uint64_t>(ticks)));
}

}  // namespace tessary
