#include "tools/autoplay/auto_player.h"

namespace tessary {

bool AutoPlayer::PlayARemoval() {
    const GameState& s = game_.State;
    const int top = TopOfDiscard(s);
    std::vector<int16_t>& slots = available_;
    slots.clear();
    for (int16_t slot = 0; slot < kSlotCount; ++slot) {
        if (!game_.OnTable[slot] || s.Covered[slot]) continue;
        const CardCode& code = s.Deck[slot];
        if (IsFieldSlot(slot) || code == s.CurrentCard || (top >= 0 && code == s.Discard[top])) {
            slots.push_back(slot);
        }
    }
    auto& removals = removals_;
    removals.clear();
    for (size_t i = 0; i < slots.size(); ++i) {
        const int rank = Rank(s.Deck[slots[i]]);
        if (rank == kKingRank) removals.emplace_back(slots[i], kNoSlot);
        for (size_t j = i + 1; j < slots.size(); ++j) {
            if (rank + Rank(s.Deck[slots[j]]) == kPairTotal)
                removals.emplace_back(slots[i], slots[j]);
        }
    }
    if (removals.empty()) return false;
    for (int16_t slot = 0; slot < kSlotCount; ++slot) {
        if (s.Picked[slot]) game_.picCard_MouseDown(slot, 2);
    }
    const auto [first, second] = removals[rng_() % removals.size()];
    game_.picCard_MouseDown(first, 1);
    if (second == kNoSlot) {
        game_.picCard_DblClick(first);
    } else {
        game_.picCard_MouseDown(second, 1);
        game_.picCard_MouseDown(second, 1);
    }
    return true;
}

bool AutoPlayer::MoveTheHandOn() {
    const GameState& s = game_.State;
    for (int16_t slot = 0; slot < kSlotCount; ++slot) {
        if (s.Picked[slot]) game_.picCard_MouseDown(slot, 2);
    }
    const CardCode& top = s.Hand[TopOfHand(s)];
    if (!top.empty()) {
        for (int16_t slot = kFirstHandSlot; slot <= kLastSlot; ++slot) {
            if (s.Deck[slot] == top) {
                game_.picCard_MouseDown(slot, 1);
                return true;
            }
        }
    }
    const PixelRect spot = model_.HandSpotPixels();
    if (model_.HandSpotTakesPressAt(spot.X + spot.Width / 2, spot.Y + spot.Height / 2)) {
        game_.picBase_Click();
        return true;
    }
    return false;
}

int AutoPlayer::PlayToEnd(int maxSteps) {
    for (int step = 0; step < maxSteps; ++step) {
        if (game_.State.GameOverFlag) return step;
        if (!Step()) return -1;
    }
    return game_.State.GameOverFlag ? maxSteps : -1;
}

}  // namespace tessary
