// What a press on a card or on the hand spot does.
#include "engine/game.h"
#include "engine/queries.h"

namespace tessary {

int Game::PickedCountExcept(int16_t slot) const {
    const int count = PickedCount(state_);
    return state_.Picked[slot] ? count - 1 : count;
}

bool Game::GameOverTestDue() const {
    return tessary::GameOverTestDue(state_.HandCount + state_.DiscardCount,
                                    !state_.CurrentCard.empty(), state_.PassesLeft);
}

RuleReport Game::picCard_MouseDown(int16_t slot, PointerButton button) {
    if (slot < 0 || slot >= kSlotCount) return {};
    if (state_.GameOverFlag) return {};
    state_.Touched = true;
    state_.LastMove = LastMoveRecord{};

    RuleReport report;
    if (button == PointerButton::Primary) {
        if (PickedCountExcept(slot) >= 2) return Refused();
        // The field cards and the current card are picked; of the other
        // hand cards, the top of the hand turns and the top of the pile is
        // picked.
        const bool fieldOrCurrent = IsFieldSlot(slot) || state_.Deck[slot] == state_.CurrentCard;
        if (!fieldOrCurrent && IsTopOfHand(state_, slot)) {
            report = TurnHandCard(slot);
            if (report.Shown != TableMove::Turn) return report;
        } else if (fieldOrCurrent || IsTopOfDiscard(state_, slot)) {
            report = PickCard(slot);
        }
        // The end of the game sounds the alert; a cleared field needs no
        // look for a move left.
        const bool ended = GameClear() || (GameOverTestDue() && CheckGameOver());
        report.Beep = report.Beep || ended;
    } else if (button == PointerButton::Secondary) {
        state_.Picked[slot] = false;
        report = Shows(TableMove::None, slot);
    }
    // A pick changes no count; a move is checked where it is made.
    return report;
}

RuleReport Game::picCard_DblClick(int16_t slot) {
    if (slot < 0 || slot >= kSlotCount) return {};
    if (state_.Picked[slot]) return picCard_MouseDown(slot, PointerButton::Primary);
    return {};
}

RuleReport Game::picBase_Click() {
    if (state_.HandSpot != HandSpotOffer::NextPass) return {};
    return StartNextPass();
}

}  // namespace tessary
