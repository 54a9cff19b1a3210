#include "settings/reg_file_key_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include "settings/reg_file_text.h"

namespace tessary {
namespace {

constexpr char kRootKey[] = "HKEY_CURRENT_USER";

QStringList KeyParts(const std::string& key) {
    return QString::fromUtf8(key).split(u'\\');
}

bool WriteWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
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
    if (!info.exists() && !info.isSymLink() &&
        !WriteWhole(*path, RegFileText::ForNewKey(keyPath).ToBytes())) {
        return false;
    }
    QFile probe(*path);
    if (!probe.open(QIODevice::ReadWrite)) return false;  // does not truncate
    probe.close();

    filePath_ = *path;
    keyPath_ = keyPath;
    return true;
}

std::optional<RegFileText> RegFileKeyStore::ReadFile() const {
    QFile file(filePath_);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return RegFileText::FromBytes(file.readAll());
}

std::optional<ValueData> RegFileKeyStore::Query(const std::string& name, std::size_t capacity) {
    if (filePath_.isEmpty()) return std::nullopt;
    const std::optional<RegFileText> text = ReadFile();
    if (!text) return std::nullopt;
    std::optional<ValueData> data = text->Value(keyPath_, QString::fromUtf8(name));
    if (data && data->size() > capacity) return std::nullopt;
    return data;
}

bool RegFileKeyStore::Set(const std::string& name, std::span<const std::uint8_t> data) {
    if (filePath_.isEmpty()) return false;
    std::optional<RegFileText> text = ReadFile();
    if (!text) {
        // The key was opened; a file removed since then is a key to create anew.
        if (QFileInfo::exists(filePath_)) return false;
        text = RegFileText::ForNewKey(keyPath_);
    }
    text->SetBinaryValue(keyPath_, QString::fromUtf8(name), data);
    return WriteWhole(filePath_, text->ToBytes());
}

void RegFileKeyStore::Close() {
    filePath_.clear();
    keyPath_.clear();
}

}  // namespace tessary
