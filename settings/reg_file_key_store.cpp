#include "settings/reg_file_key_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "storage/atomic_file.h"

namespace tessary {
namespace {

constexpr char kRootKey[] = "HKEY_CURRENT_USER";

QStringList KeyParts(const std::string& key) {
    return QString::fromUtf8(key).split(u'\\');
}

// The text of an existing key file, read with one call and never more than
// the limit allows; nothing when it cannot be both read and written.
std::optional<RegFileText> ReadKeyFile(const QString& path) {
    if (!QFileInfo(path).isFile()) return std::nullopt;  // a folder, a device, a pipe
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) return std::nullopt;  // does not truncate
    if (file.size() > RegFileKeyStore::kMaxFileBytes) return std::nullopt;
    const QByteArray bytes = file.read(RegFileKeyStore::kMaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > RegFileKeyStore::kMaxFileBytes) {
        return std::nullopt;
    }
    return RegFileText::FromBytes(bytes);
}

}  // namespace

RegFileKeyStore::RegFileKeyStore(QString rootFolder) : rootFolder_(std::move(rootFolder)) {}

std::optional<QString> RegFileKeyStore::FilePathForKey(const QString& rootFolder,
                                                       const std::string& key) {
    if (rootFolder.isEmpty()) return std::nullopt;
    QStringList parts = KeyParts(key);
    for (const QString& part : parts) {
        if (part.isEmpty() || part == u"." || part == u".." || part.contains(u'/') ||
            part.contains(QChar(0))) {
            return std::nullopt;
        }
    }
    if (parts.size() > 1 &&
        QString::compare(parts.front(), u"Software", Qt::CaseInsensitive) == 0) {
        parts.removeFirst();
    }
    return rootFolder + u'/' + parts.join(u'/') + QStringLiteral(".reg");
}

bool RegFileKeyStore::Open(const std::string& key) {
    Close();
    const std::optional<QString> path = FilePathForKey(rootFolder_, key);
    if (!path) return false;
    const QString keyPath = QString::fromUtf8(kRootKey) + u'\\' + KeyParts(key).join(u'\\');

    const QFileInfo info(*path);
    if (!QDir().mkpath(info.absolutePath())) return false;
    std::optional<RegFileText> text;
    if (!info.exists() && !info.isSymLink()) {
        text = RegFileText::ForNewKey(keyPath);
        if (!WriteFileAtomically(*path, text->ToBytes())) return false;
    } else {
        text = ReadKeyFile(*path);
        if (!text) return false;
    }

    filePath_ = *path;
    keyPath_ = keyPath;
    text_ = std::move(text);
    return true;
}

std::optional<ValueData> RegFileKeyStore::Query(const std::string& name, std::size_t capacity) {
    if (!text_) return std::nullopt;
    std::optional<ValueData> data = text_->Value(keyPath_, QString::fromUtf8(name));
    if (data && data->size() > capacity) return std::nullopt;
    return data;
}

bool RegFileKeyStore::Set(const std::string& name, std::span<const std::uint8_t> data) {
    if (!text_) return false;
    text_->SetBinaryValue(keyPath_, QString::fromUtf8(name), data);
    changed_ = true;
    return true;
}

bool RegFileKeyStore::Commit() {
    if (!text_) return false;
    if (!changed_) return true;
    if (!WriteFileAtomically(filePath_, text_->ToBytes())) return false;
    changed_ = false;
    return true;
}

void RegFileKeyStore::Close() {
    filePath_.clear();
    keyPath_.clear();
    text_.reset();
    changed_ = false;
}

}  // namespace tessary
