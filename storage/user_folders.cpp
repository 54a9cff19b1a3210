#include "storage/user_folders.h"

#include <QDir>
#include <QFile>

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace tessary {
namespace {

QString AbsoluteFromEnvironment(const char* name) {
    const QString value = QFile::decodeName(qgetenv(name));
    if (value.isEmpty() || !QDir::isAbsolutePath(value)) return {};
    return QDir::cleanPath(value);
}

QString HomeFromUserDatabase() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    if (size <= 0) size = 16384;
    std::vector<char> buffer(static_cast<std::size_t>(size));
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || found->pw_dir == nullptr) {
        return {};
    }
    const QString home = QFile::decodeName(found->pw_dir);
    return QDir::isAbsolutePath(home) ? QDir::cleanPath(home) : QString();
}

QString BelowHome(const char* variable, const QString& defaultBelowHome) {
    QString set = AbsoluteFromEnvironment(variable);
    if (!set.isEmpty()) return set;
    const QString home = HomeFolder();
    return home.isEmpty() ? QString() : QDir::cleanPath(home + u'/' + defaultBelowHome);
}

}  // namespace

QString HomeFolder() {
    const QString home = AbsoluteFromEnvironment("HOME");
    return home.isEmpty() ? HomeFromUserDatabase() : home;
}

QString ConfigHomeFolder() {
    return BelowHome("XDG_CONFIG_HOME", QStringLiteral(".config"));
}

QString DataHomeFolder() {
    return BelowHome("XDG_DATA_HOME", QStringLiteral(".local/share"));
}

QString RuntimeFolderFromEnvironment() {
    return AbsoluteFromEnvironment("XDG_RUNTIME_DIR");
}

}  // namespace tessary
