#pragma once

#include <cstdint>
#include <string>

namespace tessary {

class KeyStore;

// The three player options. Shake and Action hold the state of the options
// dialog's check boxes (1 on, 0 off); ShakeValue is the shake amplitude in
// steps of 8 twips.
struct Settings {
    int16_t Shake = 0;
    int16_t ShakeValue = 0;
    int16_t Action = 0;
};

// Values used when the store holds none (they are not written back).
inline constexpr int16_t kDefaultShake = 1;
inline constexpr int16_t kDefaultShakeValue = 2;
inline constexpr int16_t kDefaultAction = 1;

// The amplitudes the options dialog accepts.
inline constexpr int16_t kMinShakeValue = 1;
inline constexpr int16_t kMaxShakeValue = 200;

// Shake and Action are on only when they hold exactly 1; anything an outside
// edit of the store may have left there counts as off.
constexpr bool IsOptionOn(int16_t option) {
    return option == 1;
}

// ShakeValue limited to 1..200, for every place that turns it into a distance.
constexpr int16_t ClampShakeValue(int16_t shakeValue) {
    if (shakeValue < kMinShakeValue) return kMinShakeValue;
    if (shakeValue > kMaxShakeValue) return kMaxShakeValue;
    return shakeValue;
}

// Fills `settings` from the key; a missing or unreadable value gets its
// default. False, with `settings` untouched, when the key cannot be opened.
bool LoadSettings(KeyStore& store, const std::string& key, Settings& settings);

// Writes the three values to the key, all three or none. True only when all
// three were written.
bool SaveSettings(KeyStore& store, const std::string& key, const Settings& settings);

// The same on the player's own settings store (see default_key_store.h).
bool LoadSettings(const std::string& key, Settings& settings);
bool SaveSettings(const std::string& key, const Settings& settings);

}  // namespace tessary
