#include "tests/support/auto_player.h"

#include "engine/queries.h"

namespace tessary {

namespace {

void UnpickAll(Game& game) {
    if (PickedCount(game.State) == 0) return;
    for (int16_t slot = 0; slot < kSlotCount; ++slot) {
        if (game.State.Picked[slot]) game.picCard_MouseDown(slot, 2);
    }
}

}  // namespace

bool AutoPlayer::PlayARemoval() {
    const RemovalList removals = PossibleRemovals(game_);
    if (removals.Count == 0) return false;
    const Removal removal = removals.Items[rng_() % static_cast<uint32_t>(removals.Count)];
    UnpickAll(game_);
    game_.picCard_MouseDown(removal.First, 1);
    if (removal.Second == kNoSlot) {
        game_.picCard_DblClick(removal.First);
    } else {
        game_.picCard_MouseDown(removal.Second, 1);
        game_.picCard_MouseDown(removal.Second, 1);
    }
    return true;
}

bool AutoPlayer::MoveTheHandOn() {
    UnpickAll(game_);
    const int16_t top = TopHandSlot(game_.State);
    if (top != kNoSlot) {
        game_.picCard_MouseDown(top, 1);
        return true;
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
