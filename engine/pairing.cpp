// Picking cards, removing kings and pairs totalling 13, uncovering the field.

#include "engine/game.h"

namespace tessary {

namespace {
// Slot I of row r is covered by slots I + r + 1 and I + r + 2 of the row below.
constexpr std::array<std::array<int16_t, 2>, 21> kCoveringSlots = [] {
    // Row r starts at the triangular slot r(r+1)/2. For example, slot 0 gives row 0 and is covered
    // by slots 1 and 2. Slot 1 reaches 1 ≤ 1, so it is in row 1 and covered by slots 3 and 4. Slot
    // 3 is in row 2 and covered by slots 6 and 7.
    std::array<std::array<int16_t, 2>, 21> table{};
    int row = 0;
    for (int slot = 0; slot < 21; ++slot) {
        if ((row + 1) * (row + 2) / 2 <= slot) ++row;
        table[slot] = {static_cast<int16_t>(slot + row + 1), static_cast<int16_t>(slot + row + 2)};
    }
    return table;
}();
}  // namespace

// No bounds check: `slot` must be 0..20, a field slot above the bottom row.
std::array<int16_t, 2> CoveringSlots(int16_t slot) {
    return kCoveringSlots[slot];
}

// The current card is checked first because it also sits in a hand slot. Any other hand slot is
// taken to be in the discard pile.
CardOrigin Game::OriginOf(int16_t slot) const {
    if (state_.Deck[slot] == state_.CurrentCard) return CardOrigin::Current;
    if (slot >= kFirstHandSlot) return CardOrigin::Discard;
    return CardOrigin::Field;
}

// Must run before MoveCards: OriginOf compares with CurrentCard, which TakeOffTable clears.
void Game::RecordRemoval(int16_t slot1, int16_t slot2) {
    StartMove();
    LastMoveRecord& move = state_.LastMove;
    move = LastMoveRecord{};
    move.Kind = MoveKind::Removal;
    move.Card1 = slot1;
    move.From1 = OriginOf(slot1);
    if (slot2 != kNoSlot) {
        move.Card2 = slot2;
        move.From2 = OriginOf(slot2);
    }
}

// The first press picks a face-up card, and a press on a face-down card does nothing. A second
// press on a picked card confirms it.
RuleReport Game::PickCard(int16_t slot) {
    if (!state_.Covered[slot] && !state_.Picked[slot]) {
        state_.Picked[slot] = true;
        return Shows(TableMove::None, slot);
    }
    if (state_.Covered[slot]) return {};

    // Picked already: this press confirms it.
    if (IsKing(state_.Deck[slot])) {
        // A king goes alone; another picked card stays picked.
        RecordRemoval(slot, kNoSlot);
        return MoveCards(slot, kNoSlot);
    }
    // The lowest other picked slot. The mouse handler refuses to pick a third card, so this is the
    // partner.
    int16_t other = kNoSlot;
    for (int16_t s = 0; s < kSlotCount; ++s) {
        if (s != slot && state_.Picked[s]) {
            other = s;
            break;
        }
    }
    // Confirmed with no partner: the press unpicks the card.
    if (other == kNoSlot) {
        state_.Picked[slot] = false;
        return Shows(TableMove::None, slot);
    }
    // For example, ranks 6 and 7 make 13 and are removed. Any other sum unpicks both cards and
    // sounds the alert.
    if (Rank(state_.Deck[slot]) + Rank(state_.Deck[other]) == kPairTotal) {
        RecordRemoval(slot, other);
        return MoveCards(slot, other);
    }
    state_.Picked[slot] = false;
    state_.Picked[other] = false;
    RuleReport report = Shows(TableMove::None, slot, other);
    report.Beep = true;
    return report;
}

// Takes one removed card out of the count it belonged to. Field cards leave FieldCount, and the
// current card leaves HandCount and empties the spot. Otherwise the card's matching discard entry
// is cleared.
void Game::TakeOffTable(int16_t slot) {
    const CardCode& code = state_.Deck[slot];
    if (IsFieldSlot(slot)) {
        --state_.FieldCount;
    } else if (code == state_.CurrentCard) {
        state_.CurrentCard.clear();
        --state_.HandCount;
    } else {
        for (auto& entry : state_.Discard) {
            if (entry == code) {
                entry.clear();
                --state_.DiscardCount;
                break;
            }
        }
    }
}

// The score is added before the flags change. Picks are cleared so no card leaves the table still
// picked. Only a field removal can expose cards, so only then does the sweep run.
RuleReport Game::MoveCards(int16_t slot1, int16_t slot2) {
    ScorePair(slot1, slot2, true);
    state_.Picked[slot1] = false;
    state_.OnTable[slot1] = false;
    if (slot2 != kNoSlot) {
        state_.Picked[slot2] = false;
        state_.OnTable[slot2] = false;
    }
    TakeOffTable(slot1);
    if (slot2 != kNoSlot) TakeOffTable(slot2);
    if (IsFieldSlot(slot1) || IsFieldSlot(slot2)) UncoverSweep();
    CheckInvariants();
    return Shows(TableMove::Removal, slot1, slot2);
}

// Turns face up each slot 0..20 whose two covering slots are both off the table. Slots are never
// turned face down here.
void Game::UncoverSweep() {
    for (int16_t i = 0; i <= 20; ++i) {
        const auto covering = CoveringSlots(i);
        if (state_.OnTable[covering[0]] || state_.OnTable[covering[1]]) continue;
        state_.Covered[i] = false;
    }
}

}  // namespace tessary
