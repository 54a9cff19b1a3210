#include "settings/default_key_store.h"

#include <QStandardPaths>

#include "settings/reg_file_key_store.h"

namespace tessary {

QString DefaultSettingsRoot() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

std::unique_ptr<KeyStore> MakeDefaultKeyStore() {
    return std::make_unique<RegFileKeyStore>(DefaultSettingsRoot());
}

}  // namespace tessary
