#include "engine/solver/field_order.h"

#include <algorithm>
#include <bit>

#include "engine/solver/partners.h"

namespace tessary::solver {

void KeepUnbeaten(std::vector<PairOption>& options) {
    // Most valuable first, and among equals the fewest field pairs first,
    // so that an option can only be beaten by one before it.
    std::sort(options.begin(), options.end(), [](const PairOption& a, const PairOption& b) {
        if (a.Value != b.Value) return a.Value > b.Value;
        return std::popcount(a.FieldPairs) < std::popcount(b.FieldPairs);
    });
    std::vector<PairOption> kept;
    for (const PairOption& option : options) {
        const bool beaten = std::any_of(kept.begin(), kept.end(), [&](const PairOption& other) {
            return (other.FieldPairs & ~option.FieldPairs) == 0;
        });
        if (!beaten) kept.push_back(option);
    }
    options.swap(kept);
}

FieldOrder::FieldOrder(const PlaceSlots& slots) {
    const std::array<uint64_t, kFieldSlots> above = FieldCardsAbove();
    for (int pair = 0; pair < kPairsOfRanks; ++pair) {
        for (int bit = 0; bit < 16; ++bit) {
            const int low = slots[pair][bit / 4];
            const int high = slots[pair][4 + bit % 4];
            if (!IsFieldSlot(low) || !IsFieldSlot(high)) continue;
            pairs_[pair][bit] = {Bit(low) | Bit(high), above[low] | above[high]};
        }
    }
}

std::optional<int32_t> FieldOrder::Best(const Choices& choices) {
    restBest_[kPairsOfRanks] = 0;
    for (int pair = kPairsOfRanks - 1; pair >= 0; --pair) {
        if (choices[pair].empty()) return std::nullopt;
        restBest_[pair] = restBest_[pair + 1] + choices[pair].front().Value;
    }
    choices_ = &choices;
    chosenCount_ = 0;
    found_ = false;
    best_ = 0;
    steps_ = 0;
    Walk(0, 0);
    choices_ = nullptr;
    if (steps_ > kMostSteps) return restBest_[0];
    if (!found_) return std::nullopt;
    return best_;
}

bool FieldOrder::FirstFit(const Choices& choices) {
    chosenCount_ = 0;
    for (int pair = 0; pair < kPairsOfRanks; ++pair) {
        if (choices[pair].empty() || !Add(pair, choices[pair].front())) return false;
    }
    return true;
}

void FieldOrder::Walk(int pair, int32_t sum) {
    if (pair == kPairsOfRanks) {
        if (!found_ || sum > best_) best_ = sum;
        found_ = true;
        return;
    }
    for (const PairOption& option : (*choices_)[pair]) {
        // The options come most valuable first: none after this one can
        // beat the best found either.
        if (found_ && sum + option.Value + restBest_[pair + 1] <= best_) return;
        if (++steps_ > kMostSteps) return;
        const int before = chosenCount_;
        if (Add(pair, option)) Walk(pair + 1, sum + option.Value);
        chosenCount_ = before;
        if (steps_ > kMostSteps || (found_ && best_ == restBest_[0])) return;
    }
}

bool FieldOrder::Add(int pair, const PairOption& option) {
    const int before = chosenCount_;
    for (uint32_t bits = option.FieldPairs; bits != 0; bits &= bits - 1) {
        chosen_[chosenCount_] = pairs_[pair][std::countr_zero(bits)];
        if (ClosesRing(chosenCount_)) {
            chosenCount_ = before;
            return false;
        }
        ++chosenCount_;
    }
    return true;
}

// The pairs chosen before `index` can all be made in some order; does the
// pair at `index` close a ring, a chain of pairs each to be made before the
// next that leads back to it?
bool FieldOrder::ClosesRing(int index) const {
    const FieldPair& added = chosen_[index];
    uint32_t reached = 0;
    uint64_t liesOn = added.LiesOn;  // the cards of the pairs reached lie under these
    for (;;) {
        uint32_t more = 0;
        for (int i = 0; i < index; ++i) {
            if (!(reached >> i & 1) && (chosen_[i].Cards & liesOn) != 0) more |= 1u << i;
        }
        if (more == 0) return false;
        reached |= more;
        for (uint32_t bits = more; bits != 0; bits &= bits - 1) {
            liesOn |= chosen_[std::countr_zero(bits)].LiesOn;
        }
        if ((liesOn & added.Cards) != 0) return true;
    }
}

}  // namespace tessary::solver
