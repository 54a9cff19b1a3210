#include "storage/user_folders.h"

#include <QDir>
#include <QFile>
#include <QStringList>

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
    Named home = FromEnvironment("HOME");
    return home.Given() ? home : HomeFromUserDatabase();
}

// The variable's folder, else the folder below the home folder; a folder
// that cannot be used is never passed over for the next rule's.
Named BelowHome(const char* variable, const QString& defaultBelowHome) {
    Named set = FromEnvironment(variable);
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

bool IsControl(char16_t c) {
    return c < 0x20 || c == 0x7F;
}

QString Escaped(char16_t byte) {
    return QStringLiteral("\\x") +
           QString::number(byte, 16).toUpper().rightJustified(2, QLatin1Char('0'));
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
    // Part by part: a name that is not UTF-8 is in another encoding, and
    // bytes of it that happen to form UTF-8 would only show as other text.
    QStringList parts;
    for (const QByteArray& part : bytes.split('/')) {
        QString shown;
        if (const std::optional<QString> name = NameOfBytes(part)) {
            for (const QChar c : *name) shown += IsControl(c.unicode()) ? Escaped(c.unicode()) : c;
        } else {
            for (const char c : part) {
                const auto byte = static_cast<unsigned char>(c);
                shown += byte < 0x80 && !IsControl(byte) ? QString(QLatin1Char(c)) : Escaped(byte);
            }
        }
        parts.append(shown);
    }
    return parts.join(u'/');
}

}  // namespace tessary
