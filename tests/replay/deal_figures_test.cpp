// The figures --stats gathers deal by deal: the same shares and best scores
// as the deals kept whole would give, times within their stated precision,
// and memory that follows the spread of the values, not their number.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <vector>

#include "replay/deal_stats.h"

namespace tessary {
namespace {

// The nearest-rank percentile of values kept whole, to compare with.
template <typename T>
T SortedPercentile(std::vector<T> values, double share) {
    std::sort(values.begin(), values.end());
    // Nearest rank is ceil(share × n), held to 1..n. For 7 values and share 0.5, ceil(3.5) = 4
    // gives index 3, and share 0 is held to rank 1, the lowest value.
    const auto rank = static_cast<size_t>(std::ceil(share * static_cast<double>(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

TEST(WholeSpread, PercentilesAreThoseOfTheSortedValues) {
    // A fixed seed keeps each run's values the same.
    std::mt19937 random(5);
    std::uniform_int_distribution<int32_t> score(-720, 4500);
    // From a single value up to 5001, every percentile WholeSpread gives must equal the sorted one
    // exactly, and so must both ends.
    for (const size_t count : {1u, 2u, 7u, 100u, 5001u}) {
        WholeSpread spread;
        std::vector<int32_t> values;
        for (size_t i = 0; i < count; ++i) {
            values.push_back(score(random));
            spread.Add(values.back());
        }
        for (const double share : {0.0, 0.01, 0.25, 0.5, 0.99, 1.0}) {
            EXPECT_EQ(spread.Percentile(share), SortedPercentile(values, share))
                << count << " values, share " << share;
        }
        EXPECT_EQ(spread.Lowest(), *std::min_element(values.begin(), values.end()));
        EXPECT_EQ(spread.Highest(), *std::max_element(values.begin(), values.end()));
    }
}

TEST(LogSpread, PercentilesWithinHalfAPerCentAndExactEnds) {
    std::mt19937 random(9);
    // Times from a microsecond to a minute, spread over the decades.
    std::uniform_real_distribution<double> exponent(-3, std::log10(60000.0));
    // The 0.001 matches the lowest time drawn, a microsecond counted in milliseconds.
    LogSpread spread(0.001);
    std::vector<double> values;
    for (int i = 0; i < 20000; ++i) {
        values.push_back(std::pow(10.0, exponent(random)));
        spread.Add(values.back());
    }
    for (const double share : {0.01, 0.5, 0.9, 0.99}) {
        const double exact = SortedPercentile(values, share);
        const double kept = spread.Percentile(share);
        // The kept percentile is never below the sorted one and at most 0.55% above it.
        EXPECT_GE(kept, exact) << share;
        EXPECT_LE(kept, exact * 1.0055) << share;
    }
    EXPECT_EQ(spread.Highest(), *std::max_element(values.begin(), values.end()));
    // The top end is exact: both Highest and the percentile at share 1.0 equal the true maximum.
    EXPECT_EQ(spread.Percentile(1.0), spread.Highest());
}

TEST(LogSpread, ZeroAndValuesBelowTheSmallestStayExact) {
    LogSpread positions(1);
    // Ten zeros and then a 1, with a smallest of 1, both come back exact: median 0 and maximum 1.
    for (int i = 0; i < 10; ++i) positions.Add(0);
    EXPECT_EQ(positions.Percentile(0.5), 0);
    positions.Add(1);
    EXPECT_EQ(positions.Percentile(1.0), 1);
    EXPECT_EQ(positions.Highest(), 1);
}

DealVerdict Verdict(uint32_t seed, bool clearable, bool perfect, int32_t best, double ms) {
    // The time in ms is passed as given and again times 1000, truncated, as the next value; the
    // two remaining flags are fixed.
    return {seed, clearable, perfect, best, true, ms, static_cast<uint64_t>(ms * 1000), false};
}

TEST(DealFigures, PrintTheSameAsTheVerdictsKeptWhole) {
    std::vector<DealVerdict> verdicts;
    for (uint32_t seed = 1; seed <= 400; ++seed) {
        // Seeds not divisible by 3 are clearable (400 − 133 = 267) and multiples of 5 are perfect
        // (80). Times are (seed mod 17) × 1.5, so the 24 ms maximum first occurs at seed 16.
        verdicts.push_back(Verdict(seed, seed % 3 != 0, seed % 5 == 0,
                                   static_cast<int32_t>(seed * 37 % 4000) - 500, seed % 17 * 1.5));
    }
    // Gathered in another order, as several jobs hand them over.
    DealFigures figures;
    std::vector<DealVerdict> shuffled = verdicts;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(3));
    for (const DealVerdict& v : shuffled) figures.Add(v);
    std::ostringstream kept, gathered;
    PrintStats(verdicts, true, kept);
    PrintStats(figures, true, gathered);
    // Figures gathered one by one in shuffled order must print exactly the same text as the whole
    // vector.
    EXPECT_EQ(gathered.str(), kept.str());
    EXPECT_NE(kept.str().find("Deals: 400 (seeds 1 to 400)"), std::string::npos) << kept.str();
    EXPECT_NE(kept.str().find("Clearable: 267 of 400"), std::string::npos) << kept.str();
    EXPECT_NE(kept.str().find("Perfect:   80 of 400"), std::string::npos) << kept.str();
    // The slowest deals take 24 ms (seed % 17 == 16); the lowest such seed
    // is named whatever the order they came in.
    EXPECT_NE(kept.str().find("maximum 24.0 ms (seed 16)"), std::string::npos) << kept.str();
    std::ostringstream fields;
    PrintStatsFields(figures, true, fields);
    std::vector<int32_t> best;
    for (const DealVerdict& v : verdicts) best.push_back(v.Best);
    // The median best in the field output must be the nearest-rank median of all 400 best values.
    EXPECT_NE(fields.str().find(
                  "solver_best_median=" + std::to_string(SortedPercentile(best, 0.5)) + "\n"),
              std::string::npos)
        << fields.str();
}

TEST(DealFigures, MemoryFollowsTheSpreadOfValuesNotTheirNumber) {
    DealFigures figures;
    for (uint32_t seed = 1; seed <= 300000; ++seed) {
        // Best takes (seed mod 1000) × 10, only 1000 distinct values, so Counts holds 1000 entries
        // while Count still totals all 300000 deals.
        figures.Add(Verdict(seed, seed % 2 == 0, false, static_cast<int32_t>(seed % 1000) * 10,
                            0.5 + (seed % 4000) * 0.25));
    }
    EXPECT_EQ(figures.Deals, 300000u);
    EXPECT_EQ(figures.Best.Counts().size(), 1000u);
    EXPECT_EQ(figures.Best.Count(), 300000u);
}

TEST(DealStats, EachSeedIsHandedOverOnceWithTheCountDone) {
    solver::Limits limits;
    limits.BestPositions = 0;
    std::vector<int> seen(7, 0);
    std::vector<uint64_t> done;
    // Seeds 5 to 11 make seven deals. Each must be handed over once, and the count passed along
    // must run 1 to 7 in the order the calls arrive.
    SolveEachSeed(5, 11, limits, 3, [&](const DealVerdict& verdict, uint64_t count) {
        ++seen.at(verdict.Seed - 5);
        done.push_back(count);
    });
    EXPECT_EQ(seen, std::vector<int>(7, 1));
    EXPECT_EQ(done, (std::vector<uint64_t>{1, 2, 3, 4, 5, 6, 7}));
}

}  // namespace
}  // namespace tessary
