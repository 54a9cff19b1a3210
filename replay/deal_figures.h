#pragma once

// The figures of many solved deals, gathered one deal at a time in memory
// that stays the same however many deals there are.

#include <cstdint>

#include "replay/value_spread.h"

namespace tessary {

struct DealVerdict {
    uint32_t Seed = 0;
    bool Clearable = false;
    bool Perfect = false;
    int32_t Best = 0;
    bool BestProven = false;
    double Milliseconds = 0;
    uint64_t Positions = 0;
    bool MemoFull = false;
};

struct DealFigures {
    void Add(const DealVerdict& verdict);

    uint64_t Deals = 0;
    uint32_t FirstSeed = 0;
    uint32_t LastSeed = 0;
    uint64_t Clearable = 0;
    uint64_t Perfect = 0;
    uint64_t MemoFull = 0;
    uint64_t BestProven = 0;
    WholeSpread Best;           // every deal
    WholeSpread BestCleared;    // deals that can be cleared
    WholeSpread BestUncleared;  // the others
    LogSpread Milliseconds{0.001};
    LogSpread Positions{1};
    // The slowest deal (the lowest seed of equally slow ones).
    uint32_t SlowestSeed = 0;
    double SlowestMilliseconds = -1;
};

}  // namespace tessary
