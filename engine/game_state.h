#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/card.h"

namespace tessary {

// Flags of the game are 16-bit values: -1 for true, 0 for false.
using Flag = int16_t;
constexpr Flag kTrue = -1;
constexpr Flag kFalse = 0;

constexpr int kSlotCount = 52;
constexpr int kFieldSlots = 28;  // slots 0..27
constexpr int kHandSlots = 24;   // slots 28..51
constexpr int kFirstHandSlot = 28;
constexpr int kLastSlot = 51;
constexpr int16_t kNoSlot = -1;

inline bool IsFieldSlot(int slot) {
    return slot >= 0 && slot < kFieldSlots;
}
inline bool IsHandSlot(int slot) {
    return slot >= kFirstHandSlot && slot <= kLastSlot;
}

// Where a moved card lay before the move.
namespace from {
inline constexpr const char* kField = "Card";
inline constexpr const char* kCurrent = "Now";
inline constexpr const char* kDiscard = "Prev";
inline constexpr const char* kHand = "Next";
}  // namespace from

// What the last move was. The values are those the replay tool prints.
enum class MoveKind : int16_t {
    None = 0,
    Turn = 1,     // a hand card turned
    Removal = 2,  // a pair or a king removed
};

// The last move, kept for the single-level undo.
struct LastMoveRecord {
    MoveKind Kind = MoveKind::None;
    int16_t Card1 = -1;
    int16_t Card2 = -1;
    int32_t Left1 = -1;
    int32_t Left2 = -1;
    int32_t Top1 = -1;
    int32_t Top2 = -1;
    std::string From1;
    std::string From2;

    bool operator==(const LastMoveRecord&) const = default;
};

// The one record of the game in progress.
struct GameState {
    std::array<CardCode, kSlotCount> Deck{};
    std::array<CardCode, kHandSlots> Hand{};
    std::array<CardCode, kHandSlots> Discard{};
    CardCode CurrentCard;
    std::array<Flag, kSlotCount> Picked{};
    std::array<Flag, kSlotCount> Covered{};
    Flag GameOverFlag = kFalse;
    Flag Retried = kFalse;
    int16_t FieldCount = 28;
    int16_t HandCount = 24;
    int16_t DiscardCount = 0;
    int16_t PassesLeft = 3;
    int32_t Score = 0;
    int16_t PendingResult = -1;  // -1 none, 1 field cleared, 2 perfect game
    double ResultDate = 0;       // whole days since 30 December 1899
    double ResultTime = 0;       // fraction of a day
    LastMoveRecord LastMove;
};

// Index of the top card of the hand: the lowest entry that is not empty,
// 0 when the hand is empty.
int TopOfHand(const GameState& state);

// Index of the top card of the discard pile: the highest entry that is not
// empty, -1 when the pile is empty.
int TopOfDiscard(const GameState& state);

}  // namespace tessary
