/*
 * Folds one deal's verdict after another into running figures: the seed range, how many deals were
 * clearable, perfect, memory-full or proven, the spread of scores, times and positions, and the
 * slowest deal.
 */
#include "replay/deal_figures.h"

#include <algorithm>

namespace tessary {

void DealFigures::Add(const DealVerdict& verdict) {
    // The first deal sets both ends of the seed range; later deals only widen it.
    FirstSeed = Deals == 0 ? verdict.Seed : std::min(FirstSeed, verdict.Seed);
    LastSeed = Deals == 0 ? verdict.Seed : std::max(LastSeed, verdict.Seed);
    ++Deals;
    Clearable += verdict.Clearable;
    Perfect += verdict.Perfect;
    MemoFull += verdict.MemoFull;
    BestProven += verdict.BestProven;
    Best.Add(verdict.Best);
    (verdict.Clearable ? BestCleared : BestUncleared).Add(verdict.Best);
    Milliseconds.Add(verdict.Milliseconds);
    Positions.Add(static_cast<double>(verdict.Positions));
    // Equally slow deals go to the lower seed.
    if (verdict.Milliseconds > SlowestMilliseconds ||
        (verdict.Milliseconds == SlowestMilliseconds && verdict.Seed < SlowestSeed)) {
        SlowestMilliseconds = verdict.Milliseconds;
        SlowestSeed = verdict.Seed;
    }
}

}  // namespace tessary
