#pragma once

#include <memory>

#include <QString>

#include "settings/key_store.h"

namespace tessary {

// Folder that holds the player's keys: ${XDG_CONFIG_HOME:-$HOME/.config}.
QString DefaultSettingsRoot();

// The settings store of this platform for the current player.
std::unique_ptr<KeyStore> MakeDefaultKeyStore();

}  // namespace tessary
