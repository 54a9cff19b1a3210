#pragma once

// Positions for tests: a deal with what differs from it named, checked as
// the rules check every state before a test plays on from it.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <vector>

#include "engine/game.h"
#include "engine/invariants.h"
#include "tests/support/deck.h"

namespace tessary::testing {

// A position between two moves, built from a deck as dealt: field cards
// taken off, the hand turned and cleared, the passes, the score, a pick or
// the end of the game. The one place tests write a game state; the game
// takes it through Game::SetUpPosition (TableFixture::SetUp and
// WindowHarness::SetUp).
class PositionBuilder {
  public:
    // The deck with the given cards in the given slots (DeckWith), dealt.
    explicit PositionBuilder(const std::map<int, CardCode>& placed = {}) { Deal(DeckWith(placed)); }
    static PositionBuilder OfDeck(const std::array<CardCode, kSlotCount>& deck) {
        PositionBuilder position;
        position.Deal(deck);
        return position;
    }
    // A position the game has reached, to change: a position has nothing to
    // undo, so its last-move record is empty.
    static PositionBuilder Of(const GameState& state) {
        PositionBuilder position;
        position.state_ = state;
        position.state_.LastMove = LastMoveRecord{};
        return position;
    }

    // Field cards taken off the table, as earlier removals took them: the
    // field cards they no longer cover lie face up.
    PositionBuilder& WithoutFieldCards(const std::vector<int16_t>& gone) {
        for (const int16_t slot : gone) {
            if (!IsFieldSlot(slot) || !state_.OnTable[slot]) {
                ADD_FAILURE() << "slot " << slot << " is no field card on the table";
                continue;
            }
            state_.OnTable[slot] = false;
            state_.Covered[slot] = false;
            --state_.FieldCount;
        }
        for (int16_t s = 0; s <= 20; ++s) {
            const auto covering = CoveringSlots(s);
            if (state_.OnTable[s]) {
                state_.Covered[s] = state_.OnTable[covering[0]] || state_.OnTable[covering[1]];
            }
        }
        return *this;
    }
    // Every field card but `kept` taken off.
    PositionBuilder& FieldOnly(const std::vector<int16_t>& kept) {
        std::vector<int16_t> gone;
        for (int16_t s = 0; s < kFieldSlots; ++s) {
            if (std::find(kept.begin(), kept.end(), s) == kept.end()) gone.push_back(s);
        }
        return WithoutFieldCards(gone);
    }
    // The hand turned and cleared: the first `pile` hand cards (slot 28 up)
    // lie on the discard pile, the first at the bottom; with `hand` at least
    // 1 the next one is the current card and `hand` - 1 after it are still
    // face down in the hand; every other hand card is gone. HandCount is
    // then `hand` and DiscardCount `pile`.
    PositionBuilder& HandLeft(int hand, int pile) {
        if (hand < 0 || pile < 0 || hand + pile > kHandSlots) {
            ADD_FAILURE() << "no hand of " << hand << " cards with a pile of " << pile;
            return *this;
        }
        state_.Hand.fill(CardCode());
        state_.Discard.fill(CardCode());
        state_.CurrentCard.clear();
        for (int k = 0; k < kHandSlots; ++k) {
            const int16_t slot = static_cast<int16_t>(kFirstHandSlot + k);
            const CardCode& code = state_.Deck[slot];
            state_.OnTable[slot] = k < pile + hand;
            state_.Covered[slot] = k > pile;
            if (k < pile) {
                state_.Discard[k] = code;
            } else if (k == pile && hand > 0) {
                state_.CurrentCard = code;
            } else if (k < pile + hand) {
                state_.Hand[k] = code;
            }
        }
        state_.HandCount = static_cast<int16_t>(hand);
        state_.DiscardCount = static_cast<int16_t>(pile);
        return *this;
    }
    PositionBuilder& PassesLeft(int16_t passes) {
        state_.PassesLeft = passes;
        return *this;
    }
    PositionBuilder& Score(int32_t score) {
        state_.Score = score;
        return *this;
    }
    // What the hand spot offers.
    PositionBuilder& HandSpot(HandSpotOffer offer) {
        state_.HandSpot = offer;
        return *this;
    }
    // A card of the deal has been pressed: Retry is offered.
    PositionBuilder& Touched() {
        state_.Touched = true;
        return *this;
    }
    // The deal is a retry: removals score half.
    PositionBuilder& Retried() {
        state_.Retried = true;
        return *this;
    }
    PositionBuilder& Picked(int16_t slot) {
        state_.Picked[slot] = true;
        return *this;
    }
    // The game has ended with this message across the table.
    PositionBuilder& Ended(TableMessage message) {
        state_.GameOverFlag = true;
        state_.Message = message;
        return *this;
    }

    // The field cleared, and the result waiting for the score dialog:
    // cleared or perfect, stamped with the day and time of the clear.
    PositionBuilder& Result(PendingResult result, ResultStamp stamp) {
        Ended(result == PendingResult::Perfect ? TableMessage::Perfect : TableMessage::Cleared);
        state_.PendingResult = result;
        state_.ResultDate = stamp.Date;
        state_.ResultTime = stamp.Time;
        return *this;
    }

    // The position, when it holds together as every state between two
    // rules must; none (and a failed test) when it does not.
    std::optional<GameState> Build() const {
        if (const char* broken = BrokenInvariant(state_)) {
            ADD_FAILURE() << "the position does not hold together: " << broken;
            return std::nullopt;
        }
        return state_;
    }

  private:
    void Deal(const std::array<CardCode, kSlotCount>& deck) {
        state_ = GameState{};
        state_.Deck = deck;
        for (int k = 0; k < kHandSlots; ++k) state_.Hand[k] = deck[kFirstHandSlot + k];
        for (int16_t s = 0; s < kSlotCount; ++s) {
            state_.Covered[s] = s <= 20 || IsHandSlot(s);
            state_.OnTable[s] = true;
        }
    }

    GameState state_;
};

}  // namespace tessary::testing
