#include "tests/support/auto_player.h"

#include "engine/queries.h"

namespace tessary {

void AutoPlayer::UnpickAll() {
    if (PickedCount(state_) == 0) return;
    for (int16_t slot = 0; slot < kSlotCount; ++slot) {
        if (state_.Picked[slot]) input_.PressCard(slot, 2);
    }
}

bool AutoPlayer::PlayARemoval() {
    const RemovalList removals = PossibleRemovals(GameTable(state_));
    if (removals.Count == 0) return false;
    const Removal removal = removals.Items[rng_() % static_cast<uint32_t>(removals.Count)];
    UnpickAll();
    input_.PressCard(removal.First, 1);
    if (removal.Second == kNoSlot) {
        input_.DoublePressCard(removal.First);
    } else {
        input_.PressCard(removal.Second, 1);
        input_.PressCard(removal.Second, 1);
    }
    return true;
}

bool AutoPlayer::MoveTheHandOn() {
    UnpickAll();
    const int16_t top = TopHandSlot(state_);
    if (top != kNoSlot) {
        input_.PressCard(top, 1);
        return true;
    }
    if (!model_.HandSpotEnabled()) return false;
    const PixelRect spot = model_.HandSpotPixels();
    if (!model_.HandSpotTakesPressAt(spot.X + spot.Width / 2, spot.Y + spot.Height / 2)) {
        return false;
    }
    input_.PressHandSpot();
    return true;
}

int AutoPlayer::PlayToEnd(int maxSteps) {
    for (int step = 0; step < maxSteps; ++step) {
        if (state_.GameOverFlag) return step;
        if (!Step()) return -1;
    }
    return state_.GameOverFlag ? maxSteps : -1;
}

}  // namespace tessary
