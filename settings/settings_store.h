#pragma once

#include <string>

#include "base/player_options.h"

namespace tessary {

class KeyStore;

// Fills `settings` from the key; a missing or unreadable value gets its
// default. False, with `settings` untouched, when the key cannot be opened.
bool LoadSettings(KeyStore& store, const std::string& key, Settings& settings);

// Writes the three values to the key, all three or none. True only when all
// three were written.
bool SaveSettings(KeyStore& store, const std::string& key, const Settings& settings);

// The same on the player's own settings store (see default_key_store.h);
// on false, problem (when given) says why the key could not be opened.
bool LoadSettings(const std::string& key, Settings& settings, std::string* problem = nullptr);
bool SaveSettings(const std::string& key, const Settings& settings);

}  // namespace tessary
