#pragma once

// The spread of many values kept as counts, so that memory does not grow
// with the number of values: whole scores exactly, times and position
// counts to within half a per cent.

#include <cstdint>
#include <map>

namespace tessary {

// Whole numbers counted by value: the values are few (scores lie within a
// few thousand points) however many times each comes.
class WholeSpread {
  public:
    void Add(int32_t value) {
        ++counts_[value];
        ++total_;
    }
    uint64_t Count() const { return total_; }
    bool Empty() const { return counts_.empty(); }
    int32_t Lowest() const { return counts_.begin()->first; }
    int32_t Highest() const { return counts_.rbegin()->first; }
    // The value below which `share` of the values lie (nearest rank); 0
    // when there are none.
    int32_t Percentile(double share) const;
    const std::map<int32_t, uint64_t>& Counts() const { return counts_; }

  private:
    std::map<int32_t, uint64_t> counts_;
    uint64_t total_ = 0;
};

// Values of zero and up counted in bins 1/128 of a doubling wide, from
// `smallest` up (smaller values share the first bin). A percentile is the
// top of its bin, so it is at most 0.55 % above the value it stands for; the
// lowest and highest values are kept exactly.
class LogSpread {
  public:
    explicit LogSpread(double smallest) : smallest_(smallest) {}
    void Add(double value);
    uint64_t Count() const { return count_; }
    double Highest() const { return highest_; }
    double Percentile(double share) const;

  private:
    static constexpr int kBinsPerDoubling = 128;
    double smallest_;
    std::map<int, uint64_t> bins_;
    uint64_t count_ = 0;
    double lowest_ = 0;
    double highest_ = 0;
};

}  // namespace tessary
