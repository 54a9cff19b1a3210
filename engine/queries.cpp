/*
 * Finds the slot of a hand card by searching the hand slots for its card code. Each question first
 * checks that its place is not empty and answers kNoSlot when it is.
 */
#include "engine/queries.h"

namespace tessary {

// A linear search from kFirstHandSlot upward that returns the first slot whose deck card equals
// `code`.
int16_t SlotOfHandCard(const GameState& state, const CardCode& code) {
    for (int16_t slot = kFirstHandSlot; slot <= kLastSlot; ++slot) {
        if (state.Deck[slot] == code) return slot;
    }
    return kNoSlot;
}

int16_t TopHandSlot(const GameState& state) {
    const CardCode& top = state.Hand[TopOfHand(state)];
    return top.empty() ? kNoSlot : SlotOfHandCard(state, top);
}

int16_t CurrentCardSlot(const GameState& state) {
    return state.CurrentCard.empty() ? kNoSlot : SlotOfHandCard(state, state.CurrentCard);
}

int16_t DiscardTopSlot(const GameState& state) {
    const int top = TopOfDiscard(state);
    return top < 0 ? kNoSlot : SlotOfHandCard(state, state.Discard[top]);
}

}  // namespace tessary
