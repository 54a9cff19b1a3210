#include "engine/game_state.h"

namespace tessary {

int TopOfHand(const GameState& state) {
    for (int k = 0; k < kHandSlots; ++k) {
        if (!state.Hand[k].empty()) return k;
    }
    return 0;
}

int TopOfDiscard(const GameState& state) {
    for (int l = kHandSlots - 1; l >= 0; --l) {
        if (!state.Discard[l].empty()) return l;
    }
    return -1;
}

}  // namespace tessary
