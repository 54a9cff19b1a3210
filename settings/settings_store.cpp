/*
 * Loads and saves the three player option values under one key of a KeyStore, each value stored as
 * two bytes, low byte first. LoadSettings and SaveSettings open the key, work on the values and
 * close the store again on success and on failure alike. The overloads without a store make a
 * fresh store through MakeDefaultKeyStore for each call.
 */
#include "settings/settings_store.h"

#include <array>
#include <optional>

#include "settings/default_key_store.h"
#include "settings/key_store.h"

namespace tessary {
namespace {

constexpr const char* kShakeName = "Shake";
constexpr const char* kShakeValueName = "ShakeValue";
constexpr const char* kActionName = "Action";

// A value of 1 byte is that byte; 2 bytes are a 16-bit value, low byte first.
// Empty or longer data count as missing.
std::optional<int16_t> ReadValue(KeyStore& store, const char* name) {
    // One byte reads as 0 to 255; two bytes read as a signed value, so FE,FF gives 0xFFFE, that is
    // -2.
    const std::optional<ValueData> data = store.Query(name, 2);
    if (!data || data->empty() || data->size() > 2) return std::nullopt;
    if (data->size() == 1) return static_cast<int16_t>((*data)[0]);
    return static_cast<int16_t>(static_cast<uint16_t>((*data)[0] | ((*data)[1] << 8)));
}

bool WriteValue(KeyStore& store, const char* name, int16_t value) {
    // Going through uint16_t splits a negative value into its two's complement bytes: -2 is
    // written as FE,FF, which ReadValue reads back as -2.
    const auto bits = static_cast<uint16_t>(value);
    const std::array<std::uint8_t, 2> bytes{static_cast<std::uint8_t>(bits & 0xFF),
                                            static_cast<std::uint8_t>(bits >> 8)};
    return store.Set(name, bytes);
}

}  // namespace

bool LoadSettings(KeyStore& store, const std::string& key, Settings& settings) {
    if (!store.Open(key)) {
        // The store is closed even when the open failed, and settings is left unchanged.
        store.Close();
        return false;
    }
    // Each value falls back on its own, so one unreadable value leaves the others as they were
    // read.
    settings.Shake = ReadValue(store, kShakeName).value_or(kDefaultSettings.Shake);
    settings.ShakeValue = ReadValue(store, kShakeValueName).value_or(kDefaultSettings.ShakeValue);
    settings.Action = ReadValue(store, kActionName).value_or(kDefaultSettings.Action);
    store.Close();
    return true;
}

bool SaveSettings(KeyStore& store, const std::string& key, const Settings& settings) {
    // All three or none: a failure leaves the store as it was.
    const bool ok = store.Open(key) && WriteValue(store, kShakeName, settings.Shake) &&
                    WriteValue(store, kShakeValueName, settings.ShakeValue) &&
                    WriteValue(store, kActionName, settings.Action) && store.Commit();
    store.Close();
    return ok;
}

bool LoadSettings(const std::string& key, Settings& settings, std::string* problem) {
    auto store = MakeDefaultKeyStore();
    const bool loaded = LoadSettings(*store, key, settings);
    // The problem is taken from the same store that failed to open, before it goes out of scope.
    if (!loaded && problem != nullptr) *problem = store->Problem();
    return loaded;
}

bool SaveSettings(const std::string& key, const Settings& settings) {
    auto store = MakeDefaultKeyStore();
    return SaveSettings(*store, key, settings);
}

}  // namespace tessary
