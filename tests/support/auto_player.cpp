/*
 * Drives a game through the table's input: Step asks NextStep for one move's presses and replays
 * them on input_, and PlayToEnd repeats this while watching the shared state's game-over flag.
 */
#include "tests/support/auto_player.h"

namespace tessary {

bool AutoPlayer::Step() {
    const PlayerStep presses = NextStep(state_, model_, habit_, rng_);
    for (const PlayerPress& press : presses) {
        switch (press.What) {
            case PlayerPress::Kind::Card:
                input_.PressCard(press.Slot, press.Button);
                break;
            case PlayerPress::Kind::DoubleCard:
                input_.DoublePressCard(press.Slot);
                break;
            case PlayerPress::Kind::HandSpot:
                input_.PressHandSpot();
                break;
        }
    }
    return !presses.empty();
}

int AutoPlayer::PlayToEnd(int maxSteps) {
    for (int step = 0; step < maxSteps; ++step) {
        // Checked before each step, so a game that is already over returns 0.
        if (state_.GameOverFlag) return step;
        if (!Step()) return -1;
    }
    return state_.GameOverFlag ? maxSteps : -1;
}

}  // namespace tessary
