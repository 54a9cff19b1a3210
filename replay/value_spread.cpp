/*
 * Holds the percentile lookups and the log-binned Add for the two spreads. Each lookup walks its
 * ordered map from the lowest key and adds counts until the running sum reaches the nearest rank.
 * A lookup therefore costs one pass over the distinct values or bins.
 */
#include "replay/value_spread.h"

#include <algorithm>
#include <cmath>

namespace tessary {

namespace {

// The nearest rank of `share` among `count` values, from 1.
uint64_t NearestRank(double share, uint64_t count) {
    // Share 0.5 of 5 values gives ceil(2.5) = 3, the third smallest. Share 0 gives 0, which is
    // raised to 1, and a share above 1 is lowered to count.
    const auto rank = static_cast<uint64_t>(std::ceil(share * static_cast<double>(count)));
    return std::clamp<uint64_t>(rank, 1, count);
}

}  // namespace

int32_t WholeSpread::Percentile(double share) const {
    if (total_ == 0) return 0;
    const uint64_t rank = NearestRank(share, total_);
    uint64_t seen = 0;
    for (const auto& [value, count] : counts_) {
        seen += count;
        if (seen >= rank) return value;
    }
    return Highest();
}

void LogSpread::Add(double value) {
    // Negative values are counted as 0 and so land in bin 0.
    value = std::max(value, 0.0);
    // With smallest 1, value 2 gives floor(log2(2) * 128) + 1 = 129; value 1 or less gives bin 0.
    const int bin =
        value <= smallest_
            ? 0
            : static_cast<int>(std::floor(std::log2(value / smallest_) * kBinsPerDoubling)) + 1;
    ++bins_[bin];
    lowest_ = count_ == 0 ? value : std::min(lowest_, value);
    highest_ = count_ == 0 ? value : std::max(highest_, value);
    ++count_;
}

double LogSpread::Percentile(double share) const {
    if (count_ == 0) return 0;
    const uint64_t rank = NearestRank(share, count_);
    uint64_t seen = 0;
    for (const auto& [bin, count] : bins_) {
        seen += count;
        if (seen < rank) continue;
        // Bin b > 0 holds values from smallest * 2^((b-1)/128) up to, not
        // including, smallest * 2^(b/128).
        const double top = smallest_ * std::exp2(static_cast<double>(bin) / kBinsPerDoubling);
        // The clamp keeps a percentile within the values actually added; bin 0's top is smallest
        // itself.
        return std::clamp(top, lowest_, highest_);
    }
    return highest_;
}

}  // namespace tessary
