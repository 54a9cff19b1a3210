#pragma once

// The order in which the field lets pairs go, as a bound on what the pairs
// of all six pairs of ranks can be worth together. A field card goes only
// once every card lying on it is gone, and the two cards of a pair go at
// once, so a pair of two field cards must be made before any pair holding a
// card that one of its cards lies on. Each pair of ranks alone may have a
// way of pairing its cards that the field allows, and the six together not:
// two field pairs each holding a card that lies on a card of the other can
// never both be made, nor can any ring of such pairs. With the field pairs
// of every pair of ranks in an order without such a ring, the pairs can be
// made in that order (a card paired with a hand card, or a king, waits only
// for the cards on it).

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/solver/position.h"

namespace tessary::solver {

// One way of pairing the cards of one pair of ranks: what it is worth and
// the pairs of two field cards it makes, one bit per pair of places,
// low * 4 + (high - 4) for the places low 0..3 and high 4..7 (CardFacts).
struct PairOption {
    int32_t Value = 0;
    uint16_t FieldPairs = 0;
};

// Keeps only the options that no other beats (another worth as much or more
// whose field pairs are among this one's), the most valuable first.
void KeepUnbeaten(std::vector<PairOption>& options);

class FieldOrder {
  public:
    // Per pair of ranks, the slots of its eight places (CardFacts).
    using PlaceSlots = std::array<std::array<int8_t, 8>, kPairsOfRanks>;
    // Per pair of ranks, its options, the most valuable first.
    using Choices = std::array<std::span<const PairOption>, kPairsOfRanks>;

    explicit FieldOrder(const PlaceSlots& slots);

    // The most that one option of each pair of ranks can be worth together
    // when all their field pairs can be made in some order; none when no
    // such choice exists (or a pair of ranks has no option). A choice whose
    // search would take too long is given the sum of the best options, which
    // no choice beats either.
    std::optional<int32_t> Best(const Choices& choices);

    // Can the most valuable option of each pair of ranks be made together?
    bool FirstFit(const Choices& choices);

  private:
    // A pair of two field cards: the cards it holds and those they lie on.
    struct FieldPair {
        uint64_t Cards = 0;
        uint64_t LiesOn = 0;
    };
    static constexpr int kMostFieldPairs = kFieldSlots / 2;
    static constexpr int kMostSteps = 20000;

    // Adds the field pairs of `option` (pair of ranks `pair`) to those chosen
    // so far; false, with nothing added, when they close a ring.
    bool Add(int pair, const PairOption& option);
    bool ClosesRing(int index) const;
    void Walk(int pair, int32_t sum);

    std::array<std::array<FieldPair, 16>, kPairsOfRanks> pairs_{};
    std::array<FieldPair, kMostFieldPairs> chosen_{};
    int chosenCount_ = 0;
    // The search under way.
    const Choices* choices_ = nullptr;
    std::array<int32_t, kPairsOfRanks + 1> restBest_{};
    int32_t best_ = 0;
    bool found_ = false;
    int steps_ = 0;
};

}  // namespace tessary::solver
