// Turning the hand onto the current-card spot and the discard pile.
#include "engine/game.h"
#include "engine/queries.h"

namespace tessary {

// Refused while any card is picked. When the hand index being turned (k) is the highest hand entry
// still holding a card, this turn ends the pass. Then PassesLeft drops and the hand spot's offer
// is chosen from the hand cards counted before this turn. For example, with one hand card left on
// the table the offer is End.
RuleReport Game::TurnHandCard(int16_t slot) {
    if (PickedCount(state_) > 0) return Refused();
    StartMove();
    const int k = TopOfHand(state_);
    int last = -1;
    for (int n = kHandSlots - 1; n >= 0; --n) {
        if (!state_.Hand[n].empty()) {
            last = n;
            break;
        }
    }
    if (k == last) {
        --state_.PassesLeft;
        state_.HandSpot =
            MarkerAfterLastTurn(state_.PassesLeft, state_.HandCount + state_.DiscardCount);
    }

    LastMoveRecord& move = state_.LastMove;
    move = LastMoveRecord{};
    move.Kind = MoveKind::Turn;
    RuleReport report = Shows(TableMove::Turn, slot);
    // The old current card goes into the first empty discard entry, which keeps the pile packed.
    // It moves from HandCount to DiscardCount, so the counts still add up to the cards on the
    // table.
    if (!state_.CurrentCard.empty()) {
        const int16_t current = CurrentCardSlot(state_);
        move.Card2 = current;
        move.From2 = CardOrigin::Current;
        report.Card2 = current;
        for (auto& entry : state_.Discard) {
            if (entry.empty()) {
                entry = state_.CurrentCard;
                break;
            }
        }
        --state_.HandCount;
        ++state_.DiscardCount;
    }
    move.Card1 = slot;
    move.From1 = CardOrigin::Hand;
    move.HandIndex = static_cast<int16_t>(k);
    // The turned card lies face up on the current spot. HandCount is unchanged because the current
    // card is counted among the hand cards.
    state_.Covered[slot] = false;
    state_.CurrentCard = state_.Hand[k];
    state_.Hand[k].clear();
    // Every turn costs kTurnCost points, including the turn that ends a pass.
    DeductPenalty();
    CheckInvariants();
    return report;
}

// Empties the hand, the pile and the current spot, and counts all their cards as hand cards again.
// Then it refills Hand from its last index downward with the hand slots still on the table, taken
// from the highest slot down, each turned face down.
RuleReport Game::StartNextPass() {
    if (state_.GameOverFlag) return {};
    state_.LastMove = LastMoveRecord{};
    state_.Hand.fill(CardCode());
    state_.Discard.fill(CardCode());
    state_.CurrentCard.clear();
    state_.HandCount = static_cast<int16_t>(state_.HandCount + state_.DiscardCount);
    state_.DiscardCount = 0;
    int16_t n = kHandSlots - 1;
    for (int16_t s = kLastSlot; s >= kFirstHandSlot; --s) {
        if (!state_.OnTable[s]) continue;
        state_.Covered[s] = true;
        // Back in the hand face down: a gathered card is never still picked.
        state_.Picked[s] = false;
        state_.Hand[n] = state_.Deck[s];
        --n;
    }
    CheckInvariants();
    return Shows(TableMove::NextPass);
}

}  // namespace tessary
