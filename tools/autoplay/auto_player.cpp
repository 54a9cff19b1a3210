#include "tools/autoplay/auto_player.h"

namespace tessary {

bool AutoPlayer::PlayARemoval() {
    const GameState& s = game_.State;
    const int top = TopOfDiscard(s);
    // Available cards by rank, so pairs are found without trying every two.
    std::array<std::array<int16_t, 8>, kKingRank + 1> byRank;
    std::array<uint8_t, kKingRank + 1> count{};
    for (int16_t slot = 0; slot < kSlotCount; ++slot) {
        if (!game_.OnTable[slot] || s.Covered[slot]) continue;
        const CardCode& code = s.Deck[slot];
        if (IsFieldSlot(slot) || code == s.CurrentCard || (top >= 0 && code == s.Discard[top])) {
            const int rank = Rank(code);
            byRank[rank][count[rank]++] = slot;
        }
    }
    int choices = count[kKingRank];
    for (int rank = 1; rank <= 6; ++rank) choices += count[rank] * count[kPairTotal - rank];
    if (choices == 0) return false;

    int16_t first = kNoSlot;
    int16_t second = kNoSlot;
    int pick = static_cast<int>(rng_() % static_cast<uint32_t>(choices));
    if (pick < count[kKingRank]) {
        first = byRank[kKingRank][pick];
    } else {
        pick -= count[kKingRank];
        for (int rank = 1; rank <= 6; ++rank) {
            const int pairs = count[rank] * count[kPairTotal - rank];
            if (pick < pairs) {
                first = byRank[rank][pick / count[kPairTotal - rank]];
                second = byRank[kPairTotal - rank][pick % count[kPairTotal - rank]];
                break;
            }
            pick -= pairs;
        }
    }
    for (int16_t slot = 0; slot < kSlotCount; ++slot) {
        if (s.Picked[slot]) game_.picCard_MouseDown(slot, 2);
    }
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
