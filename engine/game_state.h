#pragma once

#include <array>
#include <cstdint>

#include "engine/card.h"

namespace tessary {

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
enum class CardOrigin : int16_t {
    None,
    Field,    // the pyramid
    Current,  // the current-card spot
    Discard,  // the discard pile
    Hand,     // the hand stack
};

// The name the replay tool prints for an origin: "Card", "Now", "Prev",
// "Next", or "" for none.
const char* OriginName(CardOrigin origin);

// What the last move was. The values are those the replay tool prints.
enum class MoveKind : int16_t {
    None = 0,
    Turn = 1,     // a hand card turned
    Removal = 2,  // a pair or a king removed
};

// The last move, kept for the single-level undo: which cards moved and where
// each came from. For a turn, Card1 is the turned card, HandIndex its entry
// in Hand, and Card2 the card it pushed on to the discard pile (kNoSlot when
// there was none). For a removal, Card2 is kNoSlot for a king.
struct LastMoveRecord {
    MoveKind Kind = MoveKind::None;
    int16_t Card1 = kNoSlot;
    int16_t Card2 = kNoSlot;
    CardOrigin From1 = CardOrigin::None;
    CardOrigin From2 = CardOrigin::None;
    int16_t HandIndex = -1;

    bool operator==(const LastMoveRecord&) const = default;
};

// What the hand spot offers once a pass has ended. Set when the last card of
// a pass is turned and by nothing else: a new game leaves it as it was (the
// full hand covers the spot until the end of the first pass).
enum class HandSpotOffer : int16_t {
    None,
    NextPass,  // the next-pass marker: a press starts the next pass
    End,       // the end marker: the spot takes no press
};

// The message across the table.
enum class TableMessage : int16_t {
    None,
    Cleared,     // the field is cleared
    Perfect,     // every card is gone
    NoMoveLeft,  // the game is over
};

// A cleared game waiting for the score dialog. The values are those the
// score dialog and the replay tool use.
enum class PendingResult : int16_t {
    None = -1,
    Cleared = 1,
    Perfect = 2,
};

// The one record of the game in progress: every fact the rules decide.
struct GameState {
    std::array<CardCode, kSlotCount> Deck{};
    std::array<CardCode, kHandSlots> Hand{};
    std::array<CardCode, kHandSlots> Discard{};
    CardCode CurrentCard;
    std::array<bool, kSlotCount> Picked{};
    // A field card lies face down; a hand card lies face down in the hand.
    std::array<bool, kSlotCount> Covered{};
    // The card has not been removed (hand cards count from the deal on).
    std::array<bool, kSlotCount> OnTable{};
    bool GameOverFlag = false;
    bool Retried = false;
    // A card of this deal has been pressed: Retry is offered from then on.
    bool Touched = false;
    int16_t FieldCount = 28;
    int16_t HandCount = 24;
    int16_t DiscardCount = 0;
    int16_t PassesLeft = 3;
    int32_t Score = 0;
    tessary::PendingResult PendingResult = tessary::PendingResult::None;
    double ResultDate = 0;  // whole days since 30 December 1899
    double ResultTime = 0;  // fraction of a day
    HandSpotOffer HandSpot = HandSpotOffer::None;
    TableMessage Message = TableMessage::None;
    LastMoveRecord LastMove;

    // Undo is offered after a turn or a removal, until the game ends.
    bool UndoOffered() const { return LastMove.Kind != MoveKind::None && !GameOverFlag; }

    bool operator==(const GameState&) const = default;
};

// Index of the top card of the hand: the lowest entry that is not empty,
// 0 when the hand is empty.
int TopOfHand(const GameState& state);

// Index of the top card of the discard pile: the highest entry that is not
// empty, -1 when the pile is empty.
int TopOfDiscard(const GameState& state);

}  // namespace tessary
