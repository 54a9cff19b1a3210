// Picking cards, removing kings and pairs totalling 13, uncovering the field.

#include "engine/game.h"

namespace tessary {

namespace {
// Slot I of row r is covered by slots I + r + 1 and I + r + 2 of the row below.
constexpr std::array<std::array<int16_t, 2>, 21> kCoveringSlots = [] {
    std::array<std::array<int16_t, 2>, 21> table{};
    int row = 0;
    for (int slot = 0; slot < 21; ++slot) {
        if ((row + 1) * (row + 2) / 2 <= slot) ++row;
        table[slot] = {static_cast<int16_t>(slot + row + 1), static_cast<int16_t>(slot + row + 2)};
    }
    return table;
}();
}  // namespace

std::array<int16_t, 2> CoveringSlots(int16_t slot) {
    return kCoveringSlots[slot];
}

CardOrigin Game::OriginOf(int16_t slot) const {
    if (State.Deck[slot] == State.CurrentCard) return CardOrigin::Current;
    if (slot >= kFirstHandSlot) return CardOrigin::Discard;
    return CardOrigin::Field;
}

void Game::RecordRemoval(int16_t slot1, int16_t slot2) {
    LastMoveRecord& move = State.LastMove;
    move = LastMoveRecord{};
    move.Kind = MoveKind::Removal;
    move.Card1 = slot1;
    move.From1 = OriginOf(slot1);
    if (slot2 != kNoSlot) {
        move.Card2 = slot2;
        move.From2 = OriginOf(slot2);
    }
}

Outcome Game::PickCard(int16_t slot) {
    if (!State.Covered[slot] && !State.Picked[slot]) {
        State.Picked[slot] = true;
        return Shows(TableMove::None, slot);
    }
    if (State.Covered[slot]) return {};

    // Picked already: this press confirms it.
    if (IsKing(State.Deck[slot])) {
        // A king goes alone; another picked card stays picked.
        RecordRemoval(slot, kNoSlot);
        return MoveCards(slot, kNoSlot);
    }
    int16_t other = kNoSlot;
    for (int16_t s = 0; s < kSlotCount; ++s) {
        if (s != slot && State.Picked[s]) {
            other = s;
            break;
        }
    }
    if (other == kNoSlot) {
        State.Picked[slot] = false;
        return Shows(TableMove::None, slot);
    }
    if (Rank(State.Deck[slot]) + Rank(State.Deck[other]) == kPairTotal) {
        RecordRemoval(slot, other);
        return MoveCards(slot, other);
    }
    State.Picked[slot] = false;
    State.Picked[other] = false;
    Outcome outcome = Shows(TableMove::None, slot, other);
    outcome.Beep = true;
    return outcome;
}

void Game::TakeOffTable(int16_t slot) {
    const CardCode& code = State.Deck[slot];
    if (IsFieldSlot(slot)) {
        --State.FieldCount;
    } else if (code == State.CurrentCard) {
        State.CurrentCard.clear();
        --State.HandCount;
    } else {
        for (auto& entry : State.Discard) {
            if (entry == code) {
                entry.clear();
                --State.DiscardCount;
                break;
            }
        }
    }
}

Outcome Game::MoveCards(int16_t slot1, int16_t slot2) {
    ScorePair(slot1, slot2, true);
    State.Picked[slot1] = false;
    State.OnTable[slot1] = false;
    if (slot2 != kNoSlot) {
        State.Picked[slot2] = false;
        State.OnTable[slot2] = false;
    }
    TakeOffTable(slot1);
    if (slot2 != kNoSlot) TakeOffTable(slot2);
    if (IsFieldSlot(slot1) || IsFieldSlot(slot2)) UncoverSweep();
    CheckInvariants();
    return Shows(TableMove::Removal, slot1, slot2);
}

void Game::UncoverSweep() {
    for (int16_t i = 0; i <= 20; ++i) {
        const auto covering = CoveringSlots(i);
        if (State.OnTable[covering[0]] || State.OnTable[covering[1]]) continue;
        State.Covered[i] = false;
    }
}

}  // namespace tessary
