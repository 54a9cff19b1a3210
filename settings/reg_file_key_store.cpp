/*
 * Keeps one settings key as a registry-export text file. Open maps the key to a file, writes a
 * fresh one when it is missing or reads the existing one, and holds its text in memory. Query and
 * Set work only on that copy. Commit writes it back in one atomic replace, and only after a Set.
 * problem_ holds the reason for the last failed Open or Commit.
 */
#include "settings/reg_file_key_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "storage/atomic_file.h"
#include "storage/stored_file.h"

namespace tessary {
namespace {

constexpr char kRootKey[] = "HKEY_CURRENT_USER";

QStringList KeyParts(const std::string& key) {
    return QString::fromUtf8(key).split(u'\\');
}

// The text of an existing key file, read with one call and never more than
// the limit allows; nothing when it is not a regular file that can be both
// read and written (a link, a folder, a device or a pipe is not opened).
std::optional<RegFileText> ReadKeyFile(const QString& path, QString& problem) {
    QFile file;
    if (!OpenStoredFile(file, path, QIODevice::ReadWrite, &problem)) return std::nullopt;
    // Size is checked first, and the read asks for one byte more than the limit, so a file that
    // grew in between is caught rather than cut short.
    if (file.size() > RegFileKeyStore::kMaxFileBytes) {
        problem = StoredFileProblem(
            path, QStringLiteral("larger than %1 bytes").arg(RegFileKeyStore::kMaxFileBytes));
        return std::nullopt;
    }
    const QByteArray bytes = file.read(RegFileKeyStore::kMaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > RegFileKeyStore::kMaxFileBytes) {
        problem = StoredFileProblem(path, file.errorString());
        return std::nullopt;
    }
    return RegFileText::FromBytes(bytes);
}

}  // namespace

RegFileKeyStore::RegFileKeyStore(QString rootFolder) : rootFolder_(std::move(rootFolder)) {}

std::optional<QString> RegFileKeyStore::FilePathForKey(const QString& rootFolder,
                                                       const std::string& key) {
    // An empty root would turn keys into paths from the filesystem root.
    if (rootFolder.isEmpty()) return std::nullopt;
    QStringList parts = KeyParts(key);
    for (const QString& part : parts) {
        // Parts come from splitting on backslashes; refusing '/', NUL, '.' and '..' keeps each
        // part a single folder name under the root.
        if (part.isEmpty() || part == u"." || part == u".." || part.contains(u'/') ||
            part.contains(QChar(0))) {
            return std::nullopt;
        }
    }
    // "Software\Maker\App" becomes <root>/Maker/App.reg, with any letter case. A lone "Software"
    // keeps its part and becomes <root>/Software.reg.
    if (parts.size() > 1 &&
        QString::compare(parts.front(), u"Software", Qt::CaseInsensitive) == 0) {
        parts.removeFirst();
    }
    return rootFolder + u'/' + parts.join(u'/') + QStringLiteral(".reg");
}

bool RegFileKeyStore::Open(const std::string& key) {
    // Closing first means a failed Open leaves no key open, since the new state is stored only at
    // the end.
    Close();
    problem_.clear();
    const std::optional<QString> path = FilePathForKey(rootFolder_, key);
    if (!path) {
        problem_ = rootFolder_.isEmpty()
                       ? QStringLiteral(
                             "no settings folder: neither XDG_CONFIG_HOME nor a home "
                             "folder is known")
                       : QStringLiteral("the key \"%1\" cannot be a file name")
                             .arg(QString::fromUtf8(key));
        return false;
    }
    // The key line keeps every part, Software included, unlike the file path.
    const QString keyPath = QString::fromUtf8(kRootKey) + u'\\' + KeyParts(key).join(u'\\');

    const QFileInfo info(*path);
    if (!QDir().mkpath(info.absolutePath())) {
        problem_ =
            StoredFileProblem(info.absolutePath(), QStringLiteral("the folder cannot be made"));
        return false;
    }
    std::optional<RegFileText> text;
    // A missing file is written at once, so after a successful Open the key exists on disk even
    // without a Set.
    if (CheckStoredFile(*path) == StoredFileState::Missing) {
        text = RegFileText::ForNewKey(keyPath);
        if (!WriteFileAtomically(*path, text->ToBytes(), &problem_)) return false;
    } else {
        text = ReadKeyFile(*path, problem_);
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
    // A value larger than the caller's buffer reads as missing.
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
    // An unchanged copy is not rewritten. After a failed write changed_ stays set, so a later
    // Commit tries again.
    if (!changed_) return true;
    if (!WriteFileAtomically(filePath_, text_->ToBytes(), &problem_)) return false;
    changed_ = false;
    return true;
}

std::string RegFileKeyStore::Problem() const {
    return problem_.toStdString();
}

void RegFileKeyStore::Close() {
    filePath_.clear();
    keyPath_.clear();
    text_.reset();
    changed_ = false;
}

}  // namespace tessary
