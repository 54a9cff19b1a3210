// What a press on a card or on the hand spot does.
#include "engine/game.h"
#include "engine/queries.h"

namespace tessary {

int Game::PickedCountExcept(int16_t slot) const {
    const int count = PickedCount(State);
    return State.Picked[slot] ? count - 1 : count;
}

bool Game::GameOverTestDue() const {
    return tessary::GameOverTestDue(State.HandCount + State.DiscardCount,
                                    !State.CurrentCard.empty(), State.PassesLeft);
}

Outcome Game::picCard_MouseDown(int16_t slot, int button) {
    if (slot < 0 || slot >= kSlotCount) return {};
    if (State.GameOverFlag) return {};
    State.Touched = true;
    State.LastMove = LastMoveRecord{};

    Outcome outcome;
    if (button == 1) {
        if (PickedCountExcept(slot) >= 2) return Refused();
        // The field cards and the current card are picked; of the other
        // hand cards, the top of the hand turns and the top of the pile is
        // picked.
        const bool fieldOrCurrent = IsFieldSlot(slot) || State.Deck[slot] == State.CurrentCard;
        if (!fieldOrCurrent && IsTopOfHand(State, slot)) {
            outcome = TurnHandCard(slot);
            if (outcome.Shown != TableMove::Turn) return outcome;
        } else if (fieldOrCurrent || IsTopOfDiscard(State, slot)) {
            outcome = PickCard(slot);
        }
        // The end of the game sounds the alert; a cleared field needs no
        // look for a move left.
        const bool ended = GameClear() || (GameOverTestDue() && CheckGameOver());
        outcome.Beep = outcome.Beep || ended;
    } else if (button == 2) {
        State.Picked[slot] = false;
        outcome = Shows(TableMove::None, slot);
    }
    // A pick changes no count; a move is checked where it is made.
    return outcome;
}

Outcome Game::picCard_DblClick(int16_t slot) {
    if (slot < 0 || slot >= kSlotCount) return {};
    if (State.Picked[slot]) return picCard_MouseDown(slot, 1);
    return {};
}

Outcome Game::picBase_Click() {
    if (State.HandSpot != HandSpotOffer::NextPass) return {};
    return StartNextPass();
}

}  // namespace tessary
