/*
 * Gives the platform's default settings store: a RegFileKeyStore rooted at the player's
 * configuration folder.
 */
#include "settings/default_key_store.h"

#include "settings/reg_file_key_store.h"
#include "storage/user_folders.h"

namespace tessary {

QString DefaultSettingsRoot() {
    return ConfigHomeFolder();
}

std::unique_ptr<KeyStore> MakeDefaultKeyStore() {
    return std::make_unique<RegFileKeyStore>(DefaultSettingsRoot());
}

}  // namespace tessary
