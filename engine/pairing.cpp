// Picking cards, removing kings and pairs totalling 13, uncovering the field.

#include "base/twips.h"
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

const char* Game::LocationOf(int16_t slot) const {
    if (State.Deck[slot] == State.CurrentCard) return from::kCurrent;
    if (slot >= kFirstHandSlot) return from::kDiscard;
    return from::kField;
}

void Game::RecordRemoval(int16_t slot1, int16_t slot2) {
    LastMoveRecord& move = State.LastMove;
    move = LastMoveRecord{};
    move.Kind = MoveKind::Removal;
    move.Card1 = slot1;
    move.Left1 = RoundTwips(table_.SpriteLeft(slot1));
    move.Top1 = RoundTwips(table_.SpriteTop(slot1));
    move.From1 = LocationOf(slot1);
    if (slot2 != kNoSlot) {
        move.Card2 = slot2;
        move.Left2 = RoundTwips(table_.SpriteLeft(slot2));
        move.Top2 = RoundTwips(table_.SpriteTop(slot2));
        move.From2 = LocationOf(slot2);
    }
}

void Game::PickCard(int16_t slot) {
    if (!State.Covered[slot] && !State.Picked[slot]) {
        State.Picked[slot] = kTrue;
        table_.DrawCard(slot, kFalse, RasterOp::DstInvert, State.Deck[slot]);
        return;
    }
    if (State.Covered[slot]) return;

    // Picked already: this press confirms it.
    if (IsKing(State.Deck[slot])) {
        // A king goes alone; another picked card stays picked.
        RecordRemoval(slot, kNoSlot);
        MoveCards(slot, kNoSlot);
        return;
    }
    int16_t other = kNoSlot;
    for (int16_t s = 0; s < kSlotCount; ++s) {
        if (s != slot && State.Picked[s]) {
            other = s;
            break;
        }
    }
    if (other == kNoSlot) {
        State.Picked[slot] = kFalse;
        table_.DrawCard(slot, kFalse, RasterOp::SrcCopy, State.Deck[slot]);
        return;
    }
    if (Rank(State.Deck[slot]) + Rank(State.Deck[other]) == kPairTotal) {
        RecordRemoval(slot, other);
        MoveCards(slot, other);
        return;
    }
    host_.Beep();
    State.Picked[slot] = kFalse;
    State.Picked[other] = kFalse;
    table_.DrawCard(other, kFalse, RasterOp::SrcCopy, State.Deck[other]);
    table_.DrawCard(slot, kFalse, RasterOp::SrcCopy, State.Deck[slot]);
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

void Game::MoveCards(int16_t slot1, int16_t slot2) {
    ScorePair(slot1, slot2, true);
    table_.DrawCard(slot1, kFalse, RasterOp::SrcCopy, State.Deck[slot1]);
    if (slot2 != kNoSlot) table_.DrawCard(slot2, kFalse, RasterOp::SrcCopy, State.Deck[slot2]);
    table_.DropCards(slot1, slot2);
    table_.HideSprite(slot1);
    State.Picked[slot1] = kFalse;
    OnTable[slot1] = false;
    if (slot2 != kNoSlot) {
        table_.HideSprite(slot2);
        State.Picked[slot2] = kFalse;
        OnTable[slot2] = false;
    }
    TakeOffTable(slot1);
    if (slot2 != kNoSlot) TakeOffTable(slot2);
    if (IsFieldSlot(slot1) || IsFieldSlot(slot2)) UncoverSweep();
}

void Game::UncoverSweep() {
    for (int16_t i = 0; i <= 20; ++i) {
        const auto covering = CoveringSlots(i);
        if (OnTable[covering[0]] || OnTable[covering[1]]) continue;
        State.Covered[i] = kFalse;
        // A card that stays picked keeps its inverted look.
        if (State.Picked[i]) continue;
        table_.DrawCard(i, kFalse, RasterOp::SrcCopy, State.Deck[i]);
    }
}

}  // namespace tessary
