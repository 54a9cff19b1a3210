#include "engine/draw_source.h"

#include <chrono>

namespace tessary {

void ClockSeededDraws::Reseed() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    const auto wide = static_cast<uint64_t>(ticks);
    rng_.seed(static_cast<uint32_t>(wide ^ (wide >> 32)));
}

}  // namespace tessary
