/*
 * Gives the printed names of card origins and finds the top entries of the hand and the discard
 * pile.
 */
#include "engine/game_state.h"

namespace tessary {

const char* OriginName(CardOrigin origin) {
    switch (origin) {
        case CardOrigin::Field:
            return "Card";
        case CardOrigin::Current:
            return "Now";
        case CardOrigin::Discard:
            return "Prev";
        case CardOrigin::Hand:
            return "Next";
        case CardOrigin::None:
            break;
    }
    // None, and any value outside the enum, fall through to the empty name.
    return "";
}

int TopOfHand(const GameState& state) {
    for (int k = 0; k < kHandSlots; ++k) {
        if (!state.Hand[k].empty()) return k;
    }
    // An empty hand also returns 0, so index 0 alone does not show that Hand[0] holds a card.
    return 0;
}

int TopOfDiscard(const GameState& state) {
    for (int l = kHandSlots - 1; l >= 0; --l) {
        if (!state.Discard[l].empty()) return l;
    }
    return -1;
}

}  // namespace tessary
