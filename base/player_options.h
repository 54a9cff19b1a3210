#pragma once

#include <cstdint>

namespace tessary {

// The player's three options, as the options dialog shows them and the
// settings store keeps them. Shake and Action hold the state of the dialog's
// check boxes (1 on, 0 off); ShakeValue is the shake amplitude in steps of
// 8 twips. All three are 0 until the store has been read.
struct Settings {
    int16_t Shake = 0;
    int16_t ShakeValue = 0;
    int16_t Action = 0;

    bool operator==(const Settings&) const = default;
};

// The options when the store holds none (they are not written back).
inline constexpr Settings kDefaultSettings{1, 2, 1};

// Shake and Action are on only when they hold exactly 1; anything an outside
// edit of the store may have left there counts as off.
constexpr bool IsOptionOn(int16_t option) {
    return option == 1;
}

// The amplitudes the options dialog accepts.
inline constexpr int16_t kMinShakeValue = 1;
inline constexpr int16_t kMaxShakeValue = 200;

// ShakeValue limited to 1..200, for every place that turns it into a distance.
constexpr int16_t ClampShakeValue(int16_t shakeValue) {
    if (shakeValue < kMinShakeValue) return kMinShakeValue;
    if (shakeValue > kMaxShakeValue) return kMaxShakeValue;
    return shakeValue;
}

// Each step of ShakeValue moves the window this far.
inline constexpr int32_t kTwipsPerShakeStep = 8;

// How far a jolt of the window goes, in twips, for a ShakeValue; a value
// outside 1..200 (only an edited store holds one) is limited first.
constexpr int32_t ShakeAmplitude(int16_t shakeValue) {
    return kTwipsPerShakeStep * ClampShakeValue(shakeValue);
}

}  // namespace tessary
