#pragma once

#include <optional>

#include <QString>

#include "settings/key_store.h"
#include "settings/reg_file_text.h"

namespace tessary {

// Keys of HKEY_CURRENT_USER as files in the format of registry export files,
// one file per key below a root folder: "Software\Maker\App\Settings" is
// <root>/Maker/App/Settings.reg. Open reads the file once; Set changes that
// copy in memory and Commit writes it back in one atomic replace, so a
// failed or interrupted write leaves the previous file in place.
class RegFileKeyStore final : public KeyStore {
  public:
    // A key file larger than this is not ours: it is refused unread.
    static constexpr qint64 kMaxFileBytes = 1024 * 1024;

    explicit RegFileKeyStore(QString rootFolder);

    // The file that holds `key`, or nothing for a key that cannot be a path
    // (empty parts, ".", "..", '/').
    static std::optional<QString> FilePathForKey(const QString& rootFolder, const std::string& key);

    // Creates missing folders and, for a new key, the file with its header
    // and key line. Fails when they cannot be created, or the file is not a
    // plain file (a symbolic link is not followed) that can be both read and written, or it is
    // larger than kMaxFileBytes.
    bool Open(const std::string& key) override;
    std::optional<ValueData> Query(const std::string& name, std::size_t capacity) override;
    bool Set(const std::string& name, std::span<const std::uint8_t> data) override;
    bool Commit() override;
    void Close() override;
    std::string Problem() const override;

  private:
    QString rootFolder_;
    QString filePath_;  // empty while no key is open
    QString keyPath_;   // "HKEY_CURRENT_USER\..." as in the key line
    std::optional<RegFileText> text_;
    bool changed_ = false;
    QString problem_;
};

}  // namespace tessary
