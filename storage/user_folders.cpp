#include "storage/user_folders.h"

#include <QDir>
#include <QFile>

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace tessary {
namespace {

// A folder as a rule names it: empty when the rule gives none (unset,
// empty, relative), or with why it cannot be used.
struct Named {
    QString Folder;
    std::optional<UnusableFolder> Unusable;
    bool Given() const { return !Folder.isEmpty() || Unusable.has_value(); }
};

Named AbsoluteName(const QByteArray& bytes, const QString& source) {
    if (!bytes.startsWith('/')) return {};
    const std::optional<QString> name = NameOfBytes(bytes);
    if (!name) return {{}, UnusableFolder{source, ReadableBytes(bytes)}};
    return {QDir::cleanPath(*name), std::nullopt};
}

Named FromEnvironment(const char* variable) {
    return AbsoluteName(qgetenv(variable), QString::fromLatin1(variable));
}

Named HomeFromUserDatabase() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    if (size <= 0) size = 16384;
    std::vector<char> buffer(static_cast<std::size_t>(size));
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || found->pw_dir == nullptr) {
        return {};
    }
    return AbsoluteName(QByteArray(found->pw_dir), QStringLiteral("the user database"));
}

Named Home() {
    const Named home = FromEnvironment("HOME");
    return home.Given() ? home : HomeFromUserDatabase();
}

// The variable's folder, else the folder below the home folder; a folder
// that cannot be used is never passed over for the next rule's.
Named BelowHome(const char* variable, const QString& defaultBelowHome) {
    const Named set = FromEnvironment(variable);
    if (set.Given()) return set;
    Named home = Home();
    if (!home.Folder.isEmpty())
        home.Folder = QDir::cleanPath(home.Folder + u'/' + defaultBelowHome);
    return home;
}

Named ConfigHome() {
    return BelowHome("XDG_CONFIG_HOME", QStringLiteral(".config"));
}

Named DataHome() {
    return BelowHome("XDG_DATA_HOME", QStringLiteral(".local/share"));
}

// The length of the UTF-8 sequence that starts with `lead`, 0 for a byte
// that starts none.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

QString UnusableFolder::Problem() const {
    return QStringLiteral("%1 names the folder %2, whose name is not UTF-8: it cannot be used")
        .arg(Source, Name);
}

QString HomeFolder() {
    return Home().Folder;
}

QString ConfigHomeFolder() {
    return ConfigHome().Folder;
}

QString DataHomeFolder() {
    return DataHome().Folder;
}

QString RuntimeFolderFromEnvironment() {
    return FromEnvironment("XDG_RUNTIME_DIR").Folder;
}

std::optional<UnusableFolder> UnusablePlayerFolder() {
    for (const Named& named : {ConfigHome(), DataHome()}) {
        if (named.Unusable) return named.Unusable;
    }
    return std::nullopt;
}

std::optional<QString> NameOfBytes(const QByteArray& bytes) {
    QString name = QFile::decodeName(bytes);
    if (QFile::encodeName(name) != bytes) return std::nullopt;
    return name;
}

QString ReadableBytes(const QByteArray& bytes) {
    QString text;
    qsizetype at = 0;
    while (at < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        const int length = SequenceLength(lead);
        const QByteArray sequence = bytes.mid(at, length);
        // A whole sequence that decodes and gives its bytes back (no
        // overlong form, no surrogate), and no control character.
        const QString decoded = QString::fromUtf8(sequence);
        if (length > 0 && sequence.size() == length && lead >= 0x20 && lead != 0x7F &&
            decoded.toUtf8() == sequence && !decoded.contains(QChar::ReplacementCharacter)) {
            text += decoded;
            at += length;
        } else {
            text += QStringLiteral("\\x") +
                    QString::number(lead, 16).toUpper().rightJustified(2, QLatin1Char('0'));
            ++at;
        }
    }
    return text;
}

}  // namespace tessary
