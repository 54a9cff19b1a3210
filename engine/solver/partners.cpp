#include "engine/solver/partners.h"

#include <algorithm>
#include <bit>

#include "engine/game.h"
#include "engine/points.h"

namespace tessary::solver {

std::array<uint64_t, kFieldSlots> FieldCardsAbove() {
    std::array<uint64_t, kFieldSlots> above{};
    // Rows from the top down: what a card covers is known for the rows above it.
    for (int16_t slot = 0; slot <= 20; ++slot) {
        for (const int16_t cover : CoveringSlots(slot)) above[cover] |= Bit(slot) | above[slot];
    }
    return above;
}

namespace {

// One way of pairing the cards of a pair of ranks that are on the table.
struct Pairing {
    int32_t Points = 0;
    int UnpairedField = 0;
    int UnpairedHand = 0;
};

class PairingWalk {
  public:
    // Cards in `apart` (bits 0..7 as in `pattern`) may not pair with each
    // other, or, when `apartCost` is not 0, only at that cost; a card in
    // `toTurn` costs a turn of the hand when it pairs.
    PairingWalk(const std::array<int8_t, 8>& slots, int pattern, const CardFacts& facts,
                const std::array<uint64_t, kFieldSlots>& above, int apart = 0, int toTurn = 0,
                int32_t apartCost = 0)
        : slots_(slots),
          pattern_(pattern),
          apart_(apart),
          toTurn_(toTurn),
          apartCost_(apartCost),
          facts_(facts),
          above_(above) {}

    PartnerTables::Outlook Run() {
        outlook_ = {false, false, 0, PartnerTables::kImpossible, {}};
        outlook_.PlayOnValue.fill(PartnerTables::kImpossible);
        Walk(0, 0, {});
        return outlook_;
    }

  private:
    bool Present(int i) const { return (pattern_ >> i & 1) != 0; }

    bool BothApart(int a, int b) const { return (apart_ >> a & 1) && (apart_ >> b & 1); }

    bool CanGoTogether(int a, int b) const {
        if (apartCost_ == 0 && BothApart(a, b)) return false;
        const int x = slots_[a];
        const int y = slots_[b];
        if (!IsFieldSlot(x) || !IsFieldSlot(y)) return true;
        return (above_[x] & Bit(y)) == 0 && (above_[y] & Bit(x)) == 0;
    }

    void Unpaired(int i, Pairing& pairing) const {
        (IsFieldSlot(slots_[i]) ? pairing.UnpairedField : pairing.UnpairedHand) += 1;
    }

    // Cards 0..3 are of the lower rank; each is left alone or paired with a
    // free card among 4..7 (bits in `used`).
    void Walk(int low, int used, Pairing pairing) {
        if (low == 4) {
            for (int high = 4; high < 8; ++high) {
                if (Present(high) && !(used >> high & 1)) Unpaired(high, pairing);
            }
            Record(pairing);
            return;
        }
        if (!Present(low)) {
            Walk(low + 1, used, pairing);
            return;
        }
        Pairing alone = pairing;
        Unpaired(low, alone);
        Walk(low + 1, used, alone);
        for (int high = 4; high < 8; ++high) {
            if (!Present(high) || (used >> high & 1) || !CanGoTogether(low, high)) continue;
            Pairing paired = pairing;
            paired.Points += RemovalPoints(facts_.Retried, facts_.Suits[slots_[low]],
                                           facts_.Suits[slots_[high]]) -
                             kTurnCost * ((toTurn_ >> low & 1) + (toTurn_ >> high & 1)) -
                             (BothApart(low, high) ? apartCost_ : 0);
            Walk(low + 1, used | 1 << high, paired);
        }
    }

    void Record(const Pairing& pairing) {
        outlook_.Points = std::max(outlook_.Points, pairing.Points);
        for (int passes = 0; passes <= PartnerTables::kMostPassesToCome; ++passes) {
            int32_t& value = outlook_.PlayOnValue[passes];
            value = std::max(value, pairing.Points - kTurnCost * passes * pairing.UnpairedHand);
        }
        if (pairing.UnpairedField > 0) return;
        const int32_t perHandCard = ClearingBonus(0, 0) - ClearingBonus(0, 1);
        outlook_.FieldCanGo = true;
        outlook_.AllCanGo = outlook_.AllCanGo || pairing.UnpairedHand == 0;
        outlook_.ClearValue =
            std::max(outlook_.ClearValue, pairing.Points - perHandCard * pairing.UnpairedHand);
    }

    const std::array<int8_t, 8>& slots_;
    int pattern_;
    int apart_;
    int toTurn_;
    int32_t apartCost_;
    const CardFacts& facts_;
    const std::array<uint64_t, kFieldSlots>& above_;
    PartnerTables::Outlook outlook_;
};

}  // namespace

PartnerTables::PartnerTables(const CardFacts& facts) : facts_(facts), above_(FieldCardsAbove()) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (facts.PairOfRanks[slot] < 0) continue;
        slots_[facts.PairOfRanks[slot]][facts.PlaceInPair[slot]] = static_cast<int8_t>(slot);
    }
    for (int pair = 0; pair < kPairs; ++pair) {
        for (int pattern = 0; pattern < 256; ++pattern) {
            outlooks_[pair][pattern] = PairingWalk(slots_[pair], pattern, facts, above_).Run();
            for (int i = 0; i < 8; ++i) {
                int8_t only = -1;
                int count = 0;
                // Cards 0..3 pair with 4..7 and the other way round.
                for (int j = i < 4 ? 4 : 0; j < (i < 4 ? 8 : 4); ++j) {
                    if (!(pattern >> j & 1) || !CanPair(slots_[pair][i], slots_[pair][j])) continue;
                    ++count;
                    only = static_cast<int8_t>(j);
                }
                onlyPartner_[pair][pattern][i] = count == 1 ? only : int8_t{-1};
                if ((pattern >> i & 1) && count == 0) {
                    partnerless_[pair][pattern] |= static_cast<uint8_t>(1u << i);
                }
            }
        }
    }
}

bool PartnerTables::CanPair(int x, int y) const {
    if (!IsFieldSlot(x) || !IsFieldSlot(y)) return true;
    return (above_[x] & Bit(y)) == 0 && (above_[y] & Bit(x)) == 0;
}

uint64_t PartnerTables::Partnerless(const Position& position, uint64_t unusable) const {
    uint64_t alone = 0;
    const PairSets unusableSets = Split(unusable);
    for (int pair = 0; pair < kPairs; ++pair) {
        const int cards = position.PairCards[pair] & ~unusableSets[pair];
        for (int bits = partnerless_[pair][cards]; bits != 0; bits &= bits - 1) {
            alone |= Bit(slots_[pair][std::countr_zero(static_cast<unsigned>(bits))]);
        }
    }
    return alone;
}

int16_t PartnerTables::OnlyPartner(const Position& position, int16_t slot) const {
    const int pair = facts_.PairOfRanks[slot];
    if (pair < 0) return kNoSlot;
    const int8_t only = onlyPartner_[pair][position.PairCards[pair]][facts_.PlaceInPair[slot]];
    if (only < 0) return kNoSlot;
    return slots_[pair][only];
}

PartnerTables::PairSets PartnerTables::Split(uint64_t slots) const {
    PairSets sets{};
    for (; slots != 0; slots &= slots - 1) {
        const int slot = std::countr_zero(slots);
        const int pair = facts_.PairOfRanks[slot];
        if (pair >= 0) sets[pair] |= static_cast<uint8_t>(1u << facts_.PlaceInPair[slot]);
    }
    return sets;
}

PartnerTables::InPlay PartnerTables::InPass(const Position& position, uint64_t unusable,
                                            uint64_t toTurn, uint64_t apart) {
    InPlay sum;
    const PairSets unusableSets = Split(unusable);
    const PairSets toTurnSets = Split(toTurn);
    const PairSets apartSets = Split(apart);
    for (int pair = 0; pair < kPairs; ++pair) {
        const int cards = position.PairCards[pair] & ~unusableSets[pair];
        const int turning = cards & toTurnSets[pair];
        const int apartHere = cards & apartSets[pair] & ~turning;
        InPlay one{outlooks_[pair][cards].ClearValue, outlooks_[pair][cards].Points};
        if (turning != 0 || apartHere != 0) {
            // Each card's part in two bits: 0 gone, 1 on the table, 2 to
            // turn, 3 apart. Worked out the first time it is asked.
            int index = 0;
            for (int i = 0; i < 8; ++i) {
                const int part = !(cards >> i & 1)      ? 0
                                 : (turning >> i & 1)   ? 2
                                 : (apartHere >> i & 1) ? 3
                                                        : 1;
                index |= part << (2 * i);
            }
            std::vector<InPlay>& known = inPassTables_[pair];
            if (known.empty()) known.assign(size_t{1} << 16, InPlay{kNotKnown, kNotKnown});
            InPlay& answer = known[index];
            if (answer.ClearValue == kNotKnown) {
                const Outlook outlook =
                    PairingWalk(slots_[pair], cards, facts_, above_, apartHere, turning).Run();
                answer = {outlook.ClearValue, outlook.Points};
            }
            one = answer;
        }
        sum.ClearValue = sum.ClearValue <= kImpossible || one.ClearValue <= kImpossible
                             ? kImpossible
                             : sum.ClearValue + one.ClearValue;
        sum.Points += one.Points;
    }
    return sum;
}

int32_t PartnerTables::ClearValueLater(const Position& position, uint64_t unusable, uint64_t pile) {
    int32_t sum = 0;
    const PairSets unusableSets = Split(unusable);
    const PairSets pileSets = Split(pile);
    for (int pair = 0; pair < kPairs; ++pair) {
        const int cards = position.PairCards[pair] & ~unusableSets[pair];
        const int pileHere = cards & pileSets[pair];
        int32_t one = outlooks_[pair][cards].ClearValue;
        if (pileHere != 0) {
            // Worked out the first time it is asked.
            std::vector<int32_t>& known = laterTables_[pair];
            if (known.empty()) known.assign(std::size_t{256} * 256, kNotKnown);
            int32_t& answer = known[cards * 256 + pileHere];
            if (answer == kNotKnown) {
                answer =
                    PairingWalk(slots_[pair], cards, facts_, above_, pileHere, 0, 2 * kTurnCost)
                        .Run()
                        .ClearValue;
            }
            one = answer;
        }
        if (one <= kImpossible) return kImpossible;
        sum += one;
    }
    return sum;
}

bool PartnerTables::AllCanGoApart(const Position& position, uint64_t apart) {
    const PairSets apartSets = Split(apart);
    for (int pair = 0; pair < kPairs; ++pair) {
        const int cards = position.PairCards[pair];
        const int apartHere = apartSets[pair] & cards;
        if (apartHere == 0) {
            if (!outlooks_[pair][cards].AllCanGo) return false;
            continue;
        }
        // Worked out the first time it is asked.
        std::vector<int8_t>& known = apartTables_[pair];
        if (known.empty()) known.assign(std::size_t{256} * 256, -1);
        int8_t& answer = known[cards * 256 + apartHere];
        if (answer < 0) {
            answer =
                PairingWalk(slots_[pair], cards, facts_, above_, apartHere).Run().AllCanGo ? 1 : 0;
        }
        if (!answer) return false;
    }
    return true;
}

PartnerTables::Outlook PartnerTables::Of(const Position& position, uint64_t unusable) const {
    std::array<uint8_t, kPairs> cards = position.PairCards;
    for (; unusable != 0; unusable &= unusable - 1) {
        const int slot = std::countr_zero(unusable);
        if (facts_.PairOfRanks[slot] < 0) continue;
        cards[facts_.PairOfRanks[slot]] &= static_cast<uint8_t>(~(1u << facts_.PlaceInPair[slot]));
    }
    Outlook sum;
    for (int pair = 0; pair < kPairs; ++pair) {
        const Outlook& one = outlooks_[pair][cards[pair]];
        sum.FieldCanGo = sum.FieldCanGo && one.FieldCanGo;
        sum.AllCanGo = sum.AllCanGo && one.AllCanGo;
        sum.Points += one.Points;
        sum.ClearValue = sum.FieldCanGo ? sum.ClearValue + one.ClearValue : kImpossible;
        for (int passes = 0; passes <= kMostPassesToCome; ++passes) {
            sum.PlayOnValue[passes] += one.PlayOnValue[passes];
        }
    }
    return sum;
}

}  // namespace tessary::solver
