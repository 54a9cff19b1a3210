#pragma once

#include <array>
#include <cstdint>

namespace tessary {

// The row (0..9) a result of `score` takes in the score table whose ten
// rows hold `points`, best first: below every row with as many points or
// more, looked for from the bottom row up. The rows from there down move
// one row down and the old tenth row drops out.
inline int ScoreRowFor(const std::array<int32_t, 10>& points, int32_t score) {
    for (int n = 8; n >= 0; --n) {
        if (points[n] >= score) return n + 1;
    }
    return 0;
}

}  // namespace tessary
