/*
 * Works out what the cards of each pair of partner ranks can still achieve, and answers the
 * solver's questions about a position by adding up the six pairs of ranks. A PairingWalk goes
 * through every way of matching the four lower-rank places with the four higher-rank places. It
 * never pairs two field cards where one lies over the other, and it folds each way of pairing into
 * an Outlook or, when the way removes every field card, into a PairOption. The constructor fills
 * the tables for plain card sets at once. Sets with turn costs, apart cards or parts are walked
 * the first time they are asked and kept in tables that are allocated only then. Split maps slot
 * bits onto the place bits that positions keep per pair of ranks, so unusable, turning or apart
 * cards can be masked out.
 */
#include "engine/solver/partners.h"

#include <algorithm>
#include <bit>

#include "engine/game.h"
#include "engine/points.h"

namespace tessary::solver {

// Only slots 0..20 are visited as covered cards. Each one's set must already be complete when it
// is ORed into the sets of the cards covering it, so a covering slot has to come later in this
// order than the slot it covers.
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
    uint16_t FieldPairs = 0;  // as in PairOption
};

// Every walk reaches Record at least once, through the way that leaves every card alone. So Points
// and PlayOnValue always end up finite, while ClearValue stays kImpossible when no way removes
// every field card.
class PairingWalk {
  public:
    // Cards in `apart` (bits 0..7 as in `pattern`) may not pair with each
    // other, or, when `apartCost` is not 0, only at that cost; a card in
    // `toTurn` costs a turn of the hand when it pairs with a card not apart.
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
        // FieldCanGo and AllCanGo start false and become true only when Record sees a way of
        // pairing that qualifies.
        outlook_ = {false, false, 0, PartnerTables::kImpossible, {}};
        outlook_.PlayOnValue.fill(PartnerTables::kImpossible);
        Walk(0, 0, {});
        return outlook_;
    }

    // Every way of pairing that removes every field card, with what it is
    // worth as Outlook::ClearValue counts it; those that no other beats.
    std::vector<PairOption> ClearOptions() {
        // Record appends to `options_` only while it points here; it is reset before KeepUnbeaten,
        // so a later plain Run collects nothing.
        std::vector<PairOption> options;
        options_ = &options;
        Run();
        options_ = nullptr;
        KeepUnbeaten(options);
        return options;
    }

  private:
    bool Present(int i) const { return (pattern_ >> i & 1) != 0; }

    bool BothApart(int a, int b) const { return (apart_ >> a & 1) && (apart_ >> b & 1); }

    // Apart cards are refused only when apartCost_ is 0; otherwise they may pair, and Walk charges
    // them apartCost_.
    bool CanGoTogether(int a, int b) const {
        if (apartCost_ == 0 && BothApart(a, b)) return false;
        const int x = slots_[a];
        const int y = slots_[b];
        if (!IsFieldSlot(x) || !IsFieldSlot(y)) return true;
        return (above_[x] & Bit(y)) == 0 && (above_[y] & Bit(x)) == 0;
    }

    // Any card that is not a field slot counts as a hand card.
    void Unpaired(int i, Pairing& pairing) const {
        (IsFieldSlot(slots_[i]) ? pairing.UnpairedField : pairing.UnpairedHand) += 1;
    }

    // Cards 0..3 are of the lower rank; each is left alone or paired with a
    // free card among 4..7 (bits in `used`).
    void Walk(int low, int used, Pairing pairing) {
        // All four lower places are settled, so each present higher card not in `used` is left
        // over. For example, with pattern 0xFF and used = 0x30, places 6 and 7 are counted as
        // unpaired.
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
        // Leaving the lower card alone is always tried. With up to four higher partners at each
        // level, this gives 1 + 16 + 72 + 96 + 24 = 209 ways for a full pattern.
        Pairing alone = pairing;
        Unpaired(low, alone);
        Walk(low + 1, used, alone);
        for (int high = 4; high < 8; ++high) {
            if (!Present(high) || (used >> high & 1) || !CanGoTogether(low, high)) continue;
            Pairing paired = pairing;
            // Only pairs of two field cards are recorded for FieldOrder. A pair that holds a hand
            // card waits for nothing but the cards lying on it.
            if (IsFieldSlot(slots_[low]) && IsFieldSlot(slots_[high])) {
                paired.FieldPairs |= static_cast<uint16_t>(1u << (low * 4 + high - 4));
            }
            // Two apart cards pay apartCost_ instead of the turn costs. Otherwise each card in
            // toTurn_ adds one kTurnCost, so pairing two such cards costs 2 * kTurnCost.
            paired.Points +=
                RemovalPoints(facts_.Retried, facts_.Suits[slots_[low]],
                              facts_.Suits[slots_[high]]) -
                (BothApart(low, high) ? apartCost_
                                      : kTurnCost * ((toTurn_ >> low & 1) + (toTurn_ >> high & 1)));
            Walk(low + 1, used | 1 << high, paired);
        }
    }

    void Record(const Pairing& pairing) {
        outlook_.Points = std::max(outlook_.Points, pairing.Points);
        // Each entry keeps its own best way of pairing: fewer passes to come make leftover hand
        // cards cheaper, so the best way can differ between entries.
        for (int passes = 0; passes <= PartnerTables::kMostPassesToCome; ++passes) {
            int32_t& value = outlook_.PlayOnValue[passes];
            value = std::max(value, pairing.Points - kTurnCost * passes * pairing.UnpairedHand);
        }
        // A way of pairing that leaves a field card counts only toward Points and PlayOnValue.
        if (pairing.UnpairedField > 0) return;
        // The difference between the clearing bonus with no hand card left and with one left; each
        // hand card left over is charged this much.
        const int32_t perHandCard = ClearingBonus(0, 0) - ClearingBonus(0, 1);
        outlook_.FieldCanGo = true;
        outlook_.AllCanGo = outlook_.AllCanGo || pairing.UnpairedHand == 0;
        outlook_.ClearValue =
            std::max(outlook_.ClearValue, pairing.Points - perHandCard * pairing.UnpairedHand);
        if (options_ != nullptr) {
            options_->push_back(
                {pairing.Points - perHandCard * pairing.UnpairedHand, pairing.FieldPairs});
        }
    }

    const std::array<int8_t, 8>& slots_;
    int pattern_;
    int apart_;
    int toTurn_;
    int32_t apartCost_;
    const CardFacts& facts_;
    const std::array<uint64_t, kFieldSlots>& above_;
    PartnerTables::Outlook outlook_;
    std::vector<PairOption>* options_ = nullptr;
};

// Kings have no pair of ranks and are skipped. Each pair of ranks is expected to fill all eight
// places, since unfilled places stay at slot 0.
FieldOrder::PlaceSlots PlaceSlotsOf(const CardFacts& facts) {
    FieldOrder::PlaceSlots slots{};
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (facts.PairOfRanks[slot] < 0) continue;
        slots[facts.PairOfRanks[slot]][facts.PlaceInPair[slot]] = static_cast<int8_t>(slot);
    }
    return slots;
}

// Bit i of `bits` at bit 2i.
constexpr std::array<uint16_t, 256> kSpread = [] {
    // For example, bits 0b101 become 0b010001.
    std::array<uint16_t, 256> spread{};
    for (int bits = 0; bits < 256; ++bits) {
        for (int i = 0; i < 8; ++i) {
            spread[bits] = static_cast<uint16_t>(spread[bits] | (bits >> i & 1) << (2 * i));
        }
    }
    return spread;
}();

// The cards of one pair of ranks with a part of 1 or more, 2, and 3.
struct PartSets {
    int Cards = 0;
    int Two = 0;
    int Three = 0;
};

// Decodes the two-bit parts that kSpread builds. For example, parts 0b1110 give Cards 0b11, Two
// 0b10 and Three 0b01.
PartSets SetsOf(uint16_t parts) {
    PartSets sets;
    for (int i = 0; i < 8; ++i) {
        const int part = parts >> (2 * i) & 3;
        sets.Cards |= int{part != 0} << i;
        sets.Two |= int{part == 2} << i;
        sets.Three |= int{part == 3} << i;
    }
    return sets;
}

// The walk over the pairings of one pair of ranks (its eight `slots`) whose
// cards take the parts `parts` under `rule`.
PairingWalk WalkOf(PartnerTables::Rule rule, const std::array<int8_t, 8>& slots, uint16_t parts,
                   const CardFacts& facts, const std::array<uint64_t, kFieldSlots>& above) {
    const PartSets sets = SetsOf(parts);
    // InPass: part-3 cards may not pair with each other at all, and part-2 cards cost a turn.
    if (rule == PartnerTables::Rule::InPass) {
        return {slots, sets.Cards, facts, above, sets.Three, sets.Two};
    }
    // Later: pile cards (parts 2 and 3) pair with each other at two turns, and a part-3 card costs
    // one turn when it pairs with a part-1 card.
    return {slots, sets.Cards, facts, above, sets.Two | sets.Three, sets.Three, 2 * kTurnCost};
}

}  // namespace

// order_ is built from slots_, which works only because slots_ is declared, and so initialized,
// before order_.
PartnerTables::PartnerTables(const CardFacts& facts)
    : facts_(facts), above_(FieldCardsAbove()), slots_(PlaceSlotsOf(facts)), order_(slots_) {
    for (int pair = 0; pair < kPairs; ++pair) {
        for (int pattern = 0; pattern < 256; ++pattern) {
            outlooks_[pair][pattern] = PairingWalk(slots_[pair], pattern, facts, above_).Run();
            // Every place is filled in, even one whose card is not in `pattern`, so OnlyPartner
            // can ask about the card itself. Only the partners are taken from the pattern.
            for (int i = 0; i < 8; ++i) {
                int8_t only = -1;
                int count = 0;
                // Cards 0..3 pair with 4..7 and the other way round.
                for (int j = i < 4 ? 4 : 0; j < (i < 4 ? 8 : 4); ++j) {
                    if (!(pattern >> j & 1) || !CanPair(slots_[pair][i], slots_[pair][j])) continue;
                    ++count;
                    only = static_cast<int8_t>(j);
                }
                // With no partner or with two or more partners, the entry is -1.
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

// The cards in `unusable` are removed before the lookup, both as cards that need partners and as
// partners.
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

uint64_t PartnerTables::FieldCardsOfShortPair(const Position& position, uint64_t unusable) const {
    const PairSets unusableSets = Split(unusable);
    for (int pair = 0; pair < kPairs; ++pair) {
        const int cards = position.PairCards[pair] & ~unusableSets[pair];
        // When a pair of ranks has no field cards, the way that leaves every card alone already
        // clears the field, so that pair is skipped.
        if (outlooks_[pair][cards].FieldCanGo) continue;
        uint64_t field = 0;
        for (int i = 0; i < 8; ++i) {
            if ((cards >> i & 1) && IsFieldSlot(slots_[pair][i])) field |= Bit(slots_[pair][i]);
        }
        return field;
    }
    return 0;
}

// PairCards is used unmasked here, so every card still on the table counts as a partner.
int16_t PartnerTables::OnlyPartner(const Position& position, int16_t slot) const {
    const int pair = facts_.PairOfRanks[slot];
    if (pair < 0) return kNoSlot;
    const int8_t only = onlyPartner_[pair][position.PairCards[pair]][facts_.PlaceInPair[slot]];
    if (only < 0) return kNoSlot;
    return slots_[pair][only];
}

// Kings' slots are dropped.
PartnerTables::PairSets PartnerTables::Split(uint64_t slots) const {
    PairSets sets{};
    for (; slots != 0; slots &= slots - 1) {
        const int slot = std::countr_zero(slots);
        const int pair = facts_.PairOfRanks[slot];
        if (pair >= 0) sets[pair] |= static_cast<uint8_t>(1u << facts_.PlaceInPair[slot]);
    }
    return sets;
}

PartnerTables::Parts PartnerTables::InPassParts(const Position& position, uint64_t unusable,
                                                uint64_t toTurn, uint64_t apart) const {
    const PairSets unusableSets = Split(unusable);
    const PairSets toTurnSets = Split(toTurn);
    const PairSets apartSets = Split(apart);
    Parts parts{Rule::InPass, {}};
    for (int pair = 0; pair < kPairs; ++pair) {
        const int cards = position.PairCards[pair] & ~unusableSets[pair];
        const int turning = cards & toTurnSets[pair];
        // A card that is both turning and apart is left out of apartHere, so it gets part 2 and
        // not 3.
        const int apartHere = cards & apartSets[pair] & ~turning;
        parts.Present[pair] = static_cast<uint8_t>(cards);
        // The sum cannot carry between cards: turning lies within cards, and apartHere lies within
        // cards but not turning, so each card's part is at most 3. For example, a turning card
        // gets 1 + 1 = 2, and an apart card gets 1 + 2 = 3.
        parts.Cards[pair] =
            static_cast<uint16_t>(kSpread[cards] + kSpread[turning] + 2 * kSpread[apartHere]);
    }
    return parts;
}

PartnerTables::Parts PartnerTables::LaterParts(const Position& position, uint64_t unusable,
                                               uint64_t pile, uint64_t outOfReach) const {
    const PairSets unusableSets = Split(unusable);
    const PairSets pileSets = Split(pile);
    const PairSets outOfReachSets = Split(outOfReach);
    Parts parts{Rule::Later, {}};
    for (int pair = 0; pair < kPairs; ++pair) {
        const int cards = position.PairCards[pair] & ~unusableSets[pair];
        const int inPile = cards & pileSets[pair];
        parts.Present[pair] = static_cast<uint8_t>(cards);
        // A card off the pile gets part 1, a pile card part 2, and a pile card that is also out of
        // reach part 3.
        parts.Cards[pair] = static_cast<uint16_t>(kSpread[cards] + kSpread[inPile] +
                                                  kSpread[inPile & outOfReachSets[pair]]);
    }
    return parts;
}

PartnerTables::InPlay PartnerTables::ValueOf(const Parts& parts) {
    InPlay sum;
    for (int pair = 0; pair < kPairs; ++pair) {
        const uint16_t here = parts.Cards[pair];
        InPlay one;
        // 0xaaaa picks the high bit of every part, so this holds only when each part is 0 or 1.
        if ((here & 0xaaaa) == 0) {
            // Cards only on the table or gone: the outlook says it.
            const Outlook& outlook = outlooks_[pair][parts.Present[pair]];
            one = {outlook.ClearValue, outlook.Points};
        } else {
            // Worked out the first time it is asked.
            std::vector<InPlay>& known = valueTables_[static_cast<int>(parts.Kind)][pair];
            // Each table holds one entry for every 16-bit parts value, and kNotKnown can never be
            // a computed ClearValue, since a walk never leaves one below kImpossible.
            if (known.empty()) known.assign(std::size_t{1} << 16, InPlay{kNotKnown, kNotKnown});
            InPlay& answer = known[here];
            if (answer.ClearValue == kNotKnown) {
                const Outlook outlook =
                    WalkOf(parts.Kind, slots_[pair], here, facts_, above_).Run();
                answer = {outlook.ClearValue, outlook.Points};
            }
            one = answer;
        }
        // Once any term is kImpossible the sum stays kImpossible, so adding several of them cannot
        // overflow.
        sum.ClearValue = sum.ClearValue <= kImpossible || one.ClearValue <= kImpossible
                             ? kImpossible
                             : sum.ClearValue + one.ClearValue;
        sum.Points += one.Points;
    }
    return sum;
}

// The options of one request are appended to optionPool_ and never moved within it. Only their
// start and count are stored, because the pool's storage may move as it grows.
uint32_t PartnerTables::OptionsOf(Rule rule, int pair, uint16_t parts) {
    std::vector<uint32_t>& places = optionPlaces_[static_cast<int>(rule)][pair];
    if (places.empty()) places.assign(std::size_t{1} << 16, kNotWorkedOut);
    uint32_t& place = places[parts];
    if (place == kNotWorkedOut) {
        const std::vector<PairOption> options =
            WalkOf(rule, slots_[pair], parts, facts_, above_).ClearOptions();
        // At most 209 ways of pairing four cards with four, fewer kept.
        place = static_cast<uint32_t>(optionPool_.size() << 8 | options.size());
        optionPool_.insert(optionPool_.end(), options.begin(), options.end());
    }
    return place;
}

int32_t PartnerTables::ClearValueInOrder(const Parts& parts) {
    std::array<uint32_t, kPairs> places{};
    for (int pair = 0; pair < kPairs; ++pair) {
        places[pair] = OptionsOf(parts.Kind, pair, parts.Cards[pair]);
        // A pair of ranks with no way of removing its field cards makes any clearing of the whole
        // field impossible.
        if ((places[pair] & 0xff) == 0) return kImpossible;
    }
    // Only now, with the pool grown for good.
    FieldOrder::Choices choices;
    for (int pair = 0; pair < kPairs; ++pair) {
        choices[pair] = {optionPool_.data() + (places[pair] >> 8), places[pair] & 0xff};
    }
    // When the most valuable options fit together, their sum is the largest possible, and no
    // search is needed.
    if (order_.FirstFit(choices)) {
        int32_t sum = 0;
        for (const auto& options : choices) sum += options.front().Value;
        return sum;
    }
    // A search: its answer is kept for the next time it is asked.
    const auto& cards = parts.Cards;
    // The six 16-bit parts fill both words. The rule is stored plus one, so a zeroed entry never
    // matches a real key.
    const std::array<uint64_t, 2> key = {uint64_t{cards[0]} | uint64_t{cards[1]} << 16 |
                                             uint64_t{cards[2]} << 32 | uint64_t{cards[3]} << 48,
                                         uint64_t{cards[4]} | uint64_t{cards[5]} << 16 |
                                             (uint64_t{static_cast<uint8_t>(parts.Kind)} + 1)
                                                 << 32};
    if (knownInOrder_.empty()) knownInOrder_.resize(kKnownInOrder);
    // The table is direct-mapped: the top kKnownInOrderBits bits of the mixed key choose one
    // entry, and a different key overwrites it.
    const uint64_t mixed = (key[0] ^ (key[1] * 0x9e3779b97f4a7c15ULL)) * 0xff51afd7ed558ccdULL;
    KnownInOrder& known = knownInOrder_[mixed >> (64 - kKnownInOrderBits)];
    if (known.Key[0] != key[0] || known.Key[1] != key[1]) {
        // When Best finds no choice of options, kImpossible is stored.
        known = {key, order_.Best(choices).value_or(kImpossible)};
    }
    return known.Value;
}

int32_t PartnerTables::PlayOnValue(const Position& position, uint64_t unusable, uint64_t toTurn,
                                   int passes) {
    const PairSets unusableSets = Split(unusable);
    const PairSets toTurnSets = Split(toTurn);
    int32_t sum = 0;
    for (int pair = 0; pair < kPairs; ++pair) {
        const int cards = position.PairCards[pair] & ~unusableSets[pair];
        const int turning = cards & toTurnSets[pair];
        if (turning == 0) {
            sum += outlooks_[pair][cards].PlayOnValue[passes];
            continue;
        }
        int index = 0;
        // Each card becomes a base-3 digit: 0 gone, 1 on the table, 2 to turn, with place 7 as the
        // most significant digit. For example, cards 0b11 with turning 0b01 give index 1 * 3 + 2 =
        // 5.
        for (int i = 7; i >= 0; --i) index = index * 3 + (cards >> i & 1) + (turning >> i & 1);
        std::vector<PlayOn>& known = playOnTables_[pair];
        if (known.empty()) {
            PlayOn notKnown{};
            notKnown.fill(kNotKnown);
            known.assign(kThreeToTheEighth, notKnown);
        }
        PlayOn& answer = known[index];
        // A computed PlayOnValue is never below kImpossible, so INT32_MIN in entry 0 marks an
        // answer not yet worked out.
        if (answer[0] == kNotKnown) {
            answer = PairingWalk(slots_[pair], cards, facts_, above_, 0, turning).Run().PlayOnValue;
        }
        sum += answer[passes];
    }
    return sum;
}

// Unusable cards are not masked here, so every card in PairCards must find a partner.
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
        // The value 1 or 0 caches the answer; -1 means it is not known yet.
        int8_t& answer = known[cards * 256 + apartHere];
        if (answer < 0) {
            // With apartCost 0, the apart cards of this pair of ranks may not pair with each other
            // at all.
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
        // This is the same masking that Split does, done here directly on the copy.
        cards[facts_.PairOfRanks[slot]] &= static_cast<uint8_t>(~(1u << facts_.PlaceInPair[slot]));
    }
    Outlook sum;
    for (int pair = 0; pair < kPairs; ++pair) {
        const Outlook& one = outlooks_[pair][cards[pair]];
        sum.FieldCanGo = sum.FieldCanGo && one.FieldCanGo;
        sum.AllCanGo = sum.AllCanGo && one.AllCanGo;
        sum.Points += one.Points;
        // After the first pair of ranks whose field cannot go, ClearValue stays kImpossible, and
        // no further terms are added to it.
        sum.ClearValue = sum.FieldCanGo ? sum.ClearValue + one.ClearValue : kImpossible;
        for (int passes = 0; passes <= kMostPassesToCome; ++passes) {
            // Every per-pair PlayOnValue is finite, so summing the six cannot overflow.
            sum.PlayOnValue[passes] += one.PlayOnValue[passes];
        }
    }
    return sum;
}

}  // namespace tessary::solver
