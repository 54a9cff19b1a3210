/*
 * Reads off a Game which cards can be played now and which removals they allow. Playable lists the
 * uncovered field cards on the table, then the current card and the top discard mapped to their
 * hand slots. PossibleRemovals ranks those slots and lists kings first, then every pair adding to
 * kPairTotal. TopHandSlot finds where the hand's top card lies.
 */
#include "tools/autoplay/playable.h"

#include <algorithm>

namespace tessary {

namespace {

// The first hand slot whose deck code equals code, or kNoSlot.
int16_t HandSlotOf(const GameState& s, const CardCode& code) {
    for (int16_t slot = kFirstHandSlot; slot <= kLastSlot; ++slot) {
        if (s.Deck[slot] == code) return slot;
    }
    return kNoSlot;
}

}  // namespace

PlayableCards Playable(const Game& game) {
    const GameState& s = game.State;
    PlayableCards cards;
    for (int16_t slot = 0; slot < kFieldSlots; ++slot) {
        if (game.OnTable[slot] && !s.Covered[slot]) cards.Slots[cards.Count++] = slot;
    }
    const int top = TopOfDiscard(s);
    // A hand card that is absent, or whose code is in no hand slot, becomes kNoSlot and is skipped
    // below.
    const int16_t current = s.CurrentCard.empty() ? kNoSlot : HandSlotOf(s, s.CurrentCard);
    const int16_t discard = top < 0 ? kNoSlot : HandSlotOf(s, s.Discard[top]);
    // The two hand cards in slot order, like the field before them.
    for (const int16_t slot : {std::min(current, discard), std::max(current, discard)}) {
        if (slot != kNoSlot) cards.Slots[cards.Count++] = slot;
    }
    return cards;
}

RemovalList PossibleRemovals(const Game& game) {
    const PlayableCards cards = Playable(game);
    // ranks[i] belongs to cards.Slots[i]; its size matches the capacity of Slots.
    std::array<int, kFieldSlots + 2> ranks{};
    for (int i = 0; i < cards.Count; ++i) ranks[i] = Rank(game.State.Deck[cards.Slots[i]]);
    RemovalList list;
    for (int i = 0; i < cards.Count; ++i) {
        // Kings come first, in the order Playable listed them.
        if (ranks[i] == kKingRank) list.Items[list.Count++] = {cards.Slots[i], kNoSlot};
    }
    // Taking j > i lists each unordered pair once, ordered by its earlier position and then its
    // later one.
    for (int i = 0; i < cards.Count; ++i) {
        for (int j = i + 1; j < cards.Count; ++j) {
            if (ranks[i] + ranks[j] == kPairTotal) {
                list.Items[list.Count++] = {cards.Slots[i], cards.Slots[j]};
            }
        }
    }
    return list;
}

// kNoSlot both for an empty hand and for a top card held in no hand slot.
int16_t TopHandSlot(const GameState& state) {
    const CardCode& top = state.Hand[TopOfHand(state)];
    return top.empty() ? kNoSlot : HandSlotOf(state, top);
}

}  // namespace tessary
