#pragma once

#include <optional>

#include <QString>

#include "settings/key_store.h"

namespace tessary {

class RegFileText;

// Keys of HKEY_CURRENT_USER as files in the format of registry export files,
// one file per key below a root folder: "Software\Maker\App\Settings" is
// <root>/Maker/App/Settings.reg. Every write replaces the whole file
// atomically, so an interrupted write leaves the previous file in place.
class RegFileKeyStore final : public KeyStore {
  public:
    explicit RegFileKeyStore(QString rootFolder);

    // The file that holds `key`, or nothing for a key that cannot be a path
    // (empty parts, ".", "..", '/').
    static std::optional<QString> FilePathForKey(const QString& rootFolder, const std::string& key);

    // Creates missing folders and, for a new key, the file with its header
    // and key line. Fails when they cannot be created or the file cannot be
    // both read and written.
    bool Open(const std::string& key) override;
    std::optional<ValueData> Query(const std::string& name, std::size_t capacity) override;
    bool Set(const std::string& name, std::span<const std::uint8_t> data) override;
    void Close() override;

  private:
    std::optional<RegFileText> ReadFile() const;

    QString rootFolder_;
    QString filePath_;  // empty while no key is open
    QString keyPath_;   // "HKEY_CURRENT_USER\..." as in the key line
};

}  // namespace tessary
