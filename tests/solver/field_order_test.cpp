// The pair bound that keeps the field's order (PartnerTables::
// ClearValueInOrder) is the value of a looser game, worked out here move by
// move: every hand card is always within reach, and a field card can go
// once no card lies on it. What the pairs score when every field card goes,
// less 30 for each hand card left (kings aside), is that value. It is never
// more than the matching that ignores the order, and, with every king and
// the most bonus the passes allow added, never less than what the plain
// search over every line of the real game finds.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <optional>
#include <random>
#include <unordered_map>
#include <vector>

#include "engine/points.h"
#include "engine/solver/partners.h"
#include "tests/solver/plain_search.h"
#include "tests/support/deck.h"

namespace tessary {
namespace {

using solver::Bit;
using solver::CardFacts;
using solver::PartnerTables;
using solver::Position;

// The looser game, from the cards of `onTable`.
class LooserGame {
  public:
    explicit LooserGame(const CardFacts& facts) : facts_(facts) {}

    std::optional<int32_t> From(uint64_t onTable) {
        // Hand kings neither score nor count as cards left.
        return Walk(onTable & ~(facts_.SlotsOfRank[kKingRank] & solver::kHandMask));
    }

    size_t States() const { return known_.size(); }

  private:
    bool WithinReach(int slot, uint64_t onTable) const {
        return IsHandSlot(static_cast<int16_t>(slot)) || (facts_.CoveredBy[slot] & onTable) == 0;
    }

    int32_t Points(int a, int b) const {
        return RemovalPoints(facts_.Retried, facts_.Suits[a], facts_.Suits[b]);
    }

    // Every field card on the table still to go; each step takes one field
    // card at least (hand pairs wait for the end: the field does not change
    // what they score).
    std::optional<int32_t> Walk(uint64_t onTable) {
        if ((onTable & solver::kFieldMask) == 0) return HandPairs(onTable);
        if (const auto it = known_.find(onTable); it != known_.end()) return it->second;
        std::optional<int32_t> best;
        const auto take = [&](int32_t points, uint64_t after) {
            const std::optional<int32_t> rest = Walk(after);
            if (rest && (!best || points + *rest > *best)) best = points + *rest;
        };
        for (uint64_t field = onTable & solver::kFieldMask; field != 0; field &= field - 1) {
            const int card = std::countr_zero(field);
            if (!WithinReach(card, onTable)) continue;
            const int rank = facts_.Ranks[card];
            if (rank == kKingRank) {
                take(0, onTable & ~Bit(card));
                continue;
            }
            for (uint64_t partners = onTable & facts_.SlotsOfRank[kPairTotal - rank]; partners != 0;
                 partners &= partners - 1) {
                const int partner = std::countr_zero(partners);
                if (WithinReach(partner, onTable)) {
                    take(Points(card, partner), onTable & ~Bit(card) & ~Bit(partner));
                }
            }
        }
        known_.emplace(onTable, best);
        return best;
    }

    // The best pairing of the hand cards left, 30 off for each one alone.
    int32_t HandPairs(uint64_t hand) {
        if (hand == 0) return 0;
        if (const auto it = handKnown_.find(hand); it != handKnown_.end()) return it->second;
        const int card = std::countr_zero(hand);
        const uint64_t rest = hand & ~Bit(card);
        int32_t best = HandPairs(rest) - 30;
        for (uint64_t partners = rest & facts_.SlotsOfRank[kPairTotal - facts_.Ranks[card]];
             partners != 0; partners &= partners - 1) {
            const int partner = std::countr_zero(partners);
            best = std::max(best, Points(card, partner) + HandPairs(rest & ~Bit(partner)));
        }
        handKnown_.emplace(hand, best);
        return best;
    }

    const CardFacts& facts_;
    std::unordered_map<uint64_t, std::optional<int32_t>> known_;
    std::unordered_map<uint64_t, int32_t> handKnown_;
};

// A position with the cards of `onTable` only, before the first turn, with
// `passesLeft` passes.
Position PositionWith(const CardFacts& facts, uint64_t onTable, int passesLeft = 3) {
    Position p;
    p.OnTable = onTable;
    p.FieldLeft = static_cast<int8_t>(std::popcount(onTable & solver::kFieldMask));
    p.HandCardsLeft = static_cast<int8_t>(std::popcount(onTable & solver::kHandMask));
    p.PassesLeft = static_cast<int8_t>(passesLeft);
    p.PairCards.fill(0);
    for (uint64_t cards = onTable; cards != 0; cards &= cards - 1) {
        const int slot = std::countr_zero(cards);
        if (facts.PairOfRanks[slot] >= 0) {
            p.PairCards[facts.PairOfRanks[slot]] |=
                static_cast<uint8_t>(1u << facts.PlaceInPair[slot]);
        }
    }
    return p;
}

uint64_t SlotsOf(const std::map<int, CardCode>& cards) {
    uint64_t slots = 0;
    for (const auto& [slot, code] : cards) slots |= Bit(slot);
    return slots;
}

// What the bound says and what the looser game and the old matching give.
struct Figures {
    std::optional<int32_t> InOrder;
    std::optional<int32_t> Looser;
    int32_t Matching = 0;
};

Figures FiguresOf(const CardFacts& facts, const Position& p) {
    PartnerTables partners(facts);
    const int32_t inOrder = partners.ClearValueInOrder(partners.InPassParts(p, 0, 0, 0));
    Figures figures;
    if (inOrder > PartnerTables::kImpossible) figures.InOrder = inOrder;
    figures.Looser = LooserGame(facts).From(p.OnTable);
    figures.Matching = partners.Of(p).ClearValue;
    return figures;
}

// The cards on the table; the rest of the deck is gone.
struct Case {
    const char* Name;
    std::map<int, CardCode> Cards;
    // The looser game's value (none: the field cannot be cleared) and the
    // old matching's.
    std::optional<int32_t> Value;
    int32_t Matching;
};

// Slots 0..5 are the top three rows: slot 0 lies under 1 and 2, slot 1
// under 3 and 4, slot 2 under 4 and 5. The pair of slots 3 and 2 and the
// pair of slots 5 and 1 cross: each holds a card lying on a card of the
// other (3 on 1, 5 on 2). Slots 15, 17, 19 (row 5) and 21, 23, 25 (row 6):
// the pairs 21 & 17, 23 & 19 and 25 & 15 close a ring (21 lies on 15, 25 on
// 19, 23 on 17) though no two of them cross.
const std::vector<Case> kCases = {
    {"two crossing field pairs of one suit each: one of them goes with hand cards",
     {{0, "C13"},
      {1, "H11"},
      {2, "S12"},
      {3, "S01"},
      {4, "D13"},
      {5, "H02"},  //
      {28, "D12"},
      {29, "C01"},
      {30, "D11"},
      {31, "C02"}},
     // 1 & 12: S01-S12 150 + C01-D12 60 or S01-D12 60 + S12-C01 90; the
     // same for 2 & 11: one pair of field cards, one of hand cards, costs 60.
     150 + 60 + 60 + 90,
     2 * (150 + 60)},
    {"two crossing field pairs and no hand card to part them: the field stays",
     {{0, "C13"}, {1, "H11"}, {2, "S12"}, {3, "S01"}, {4, "D13"}, {5, "H02"}},
     std::nullopt,
     2 * 150},
    {"the same cards laid out so that nothing crosses",
     {{0, "C13"},
      {1, "H11"},
      {2, "H02"},
      {3, "S01"},
      {4, "D13"},
      {5, "S12"},  //
      {28, "D12"},
      {29, "C01"},
      {30, "D11"},
      {31, "C02"}},
     2 * (150 + 60),
     2 * (150 + 60)},
    {"a ring of three field pairs: one of them goes with hand cards",
     {{15, "D10"},
      {17, "S12"},
      {19, "H11"},
      {21, "S01"},
      {23, "H02"},
      {25, "D03"},  //
      {28, "C01"},
      {29, "D12"},
      {30, "C02"},
      {31, "D11"},
      {32, "C03"},
      {33, "H10"}},
     // Each pair of ranks: its field pair of one suit (150) and a hand pair
     // of two colours (60), or two mixed pairs, 90 + 60.
     2 * (150 + 60) + 60 + 90,
     3 * (150 + 60)},
    {"a card whose field partner lies under it pairs with a hand card",
     {{0, "S12"}, {1, "S01"}, {2, "C13"}, {28, "H12"}, {29, "D01"}},
     // S01 lies on S12: S01-H12 60 and S12-D01 60.
     60 + 60,
     60 + 60},
};

class FieldOrderCases : public ::testing::TestWithParam<Case> {};

TEST_P(FieldOrderCases, TheBoundIsTheLooserGamesValue) {
    const Case& c = GetParam();
    const CardFacts facts = CardFacts::Of(testing::DeckWith(c.Cards), false);
    const Position p = PositionWith(facts, SlotsOf(c.Cards));
    const Figures figures = FiguresOf(facts, p);
    EXPECT_EQ(figures.Looser, c.Value);
    EXPECT_EQ(figures.InOrder, figures.Looser);
    EXPECT_EQ(figures.Matching, c.Matching);

    // No line of the real game, played out in full, clears for more than
    // the bound with every king and the whole bonus.
    testing::PlainSearch plain(facts, 1'000'000);
    const std::optional<testing::Outlook> outlook = plain.From(p);
    ASSERT_TRUE(outlook);
    if (!figures.InOrder) {
        EXPECT_FALSE(outlook->Clear);
        return;
    }
    const int kings = std::popcount(p.OnTable & facts.SlotsOfRank[kKingRank]);
    ASSERT_TRUE(outlook->Clear);
    EXPECT_LE(*outlook->Clear, *figures.InOrder + 30 * kings + ClearingBonus(p.PassesLeft, 0));
}

INSTANTIATE_TEST_SUITE_P(Decks, FieldOrderCases, ::testing::ValuesIn(kCases));

// Late positions of random games: the bound is the looser game's value,
// never above the matching and never below the best line of the real game.
TEST(FieldOrder, LatePositionsOfRandomGames) {
    std::mt19937 rng(2029);
    int compared = 0;
    int orderCosts = 0;
    int cannotClear = 0;
    for (int sample = 0; sample < 1200 && compared < 400; ++sample) {
        // Fields of 8 to 17 cards, where pairs cross, and hands the looser
        // game can be played out with.
        const testing::Sample s =
            testing::RandomLatePosition(1 + rng() % 10000, sample % 4 == 3, rng, 8, 10);
        if (std::popcount(s.Where.OnTable & solver::kHandMask) > 12) continue;
        const Figures figures = FiguresOf(s.Facts, s.Where);
        ASSERT_EQ(figures.InOrder, figures.Looser) << s.Script;
        if (!figures.InOrder) {
            ++cannotClear;
        } else {
            ASSERT_LE(*figures.InOrder, figures.Matching) << s.Script;
            orderCosts += *figures.InOrder < figures.Matching;
        }
        testing::PlainSearch plain(s.Facts, 150'000);
        const std::optional<testing::Outlook> outlook = plain.From(s.Where);
        if (outlook && outlook->Clear) {
            ASSERT_TRUE(figures.InOrder) << s.Script;
            const int kings = std::popcount(s.Where.OnTable & s.Facts.SlotsOfRank[kKingRank]);
            const int32_t most = *figures.InOrder + (s.Facts.Retried ? 15 : 30) * kings +
                                 ClearingBonus(s.Where.PassesLeft, 0);
            ASSERT_LE(*outlook->Clear, most) << s.Script;
        }
        ++compared;
    }
    EXPECT_EQ(compared, 400);
    // The samples reach the field's order and fields that cannot be cleared.
    EXPECT_GT(orderCosts, 5);
    EXPECT_GT(cannotClear, 20);
}

}  // namespace
}  // namespace tessary
