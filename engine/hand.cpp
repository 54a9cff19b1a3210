// Turning the hand onto the current-card spot and the discard pile.
#include "engine/game.h"
#include "engine/queries.h"

namespace tessary {

Outcome Game::TurnHandCard(int16_t slot) {
    if (PickedCount(State) > 0) return Refused();
    const int k = TopOfHand(State);
    int last = -1;
    for (int n = kHandSlots - 1; n >= 0; --n) {
        if (!State.Hand[n].empty()) {
            last = n;
            break;
        }
    }
    if (k == last) {
        --State.PassesLeft;
        State.HandSpot =
            MarkerAfterLastTurn(State.PassesLeft, State.HandCount + State.DiscardCount);
    }

    LastMoveRecord& move = State.LastMove;
    move = LastMoveRecord{};
    move.Kind = MoveKind::Turn;
    Outcome outcome = Shows(TableMove::Turn, slot);
    if (!State.CurrentCard.empty()) {
        const int16_t current = CurrentCardSlot(State);
        move.Card2 = current;
        move.From2 = CardOrigin::Current;
        outcome.Card2 = current;
        for (auto& entry : State.Discard) {
            if (entry.empty()) {
                entry = State.CurrentCard;
                break;
            }
        }
        --State.HandCount;
        ++State.DiscardCount;
    }
    move.Card1 = slot;
    move.From1 = CardOrigin::Hand;
    move.HandIndex = static_cast<int16_t>(k);
    State.Covered[slot] = false;
    State.CurrentCard = State.Hand[k];
    State.Hand[k].clear();
    DeductPenalty();
    CheckInvariants();
    return outcome;
}

Outcome Game::StartNextPass() {
    if (State.GameOverFlag) return {};
    State.LastMove = LastMoveRecord{};
    State.Hand.fill(CardCode());
    State.Discard.fill(CardCode());
    State.CurrentCard.clear();
    State.HandCount = static_cast<int16_t>(State.HandCount + State.DiscardCount);
    State.DiscardCount = 0;
    int16_t n = kHandSlots - 1;
    for (int16_t s = kLastSlot; s >= kFirstHandSlot; --s) {
        if (!State.OnTable[s]) continue;
        State.Covered[s] = true;
        // Back in the hand face down: a gathered card is never still picked.
        State.Picked[s] = false;
        State.Hand[n] = State.Deck[s];
        --n;
    }
    CheckInvariants();
    return Shows(TableMove::NextPass);
}

}  // namespace tessary
