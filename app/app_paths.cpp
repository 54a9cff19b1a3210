#include "app/app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <array>
#include <climits>
#include <optional>

#include <unistd.h>

#include "storage/user_folders.h"

namespace tessary {

QString AppPathFrom(QString folder) {
    const QChar separator = QDir::separator();
    if (!folder.endsWith(separator)) folder.append(separator);
    return folder;
}

QString AppPath(QString* problem) {
    // The folder by the bytes the system gives for the executable, which
    // tell a folder whose name Qt could not name back (not UTF-8) from one
    // that it can.
    std::array<char, PATH_MAX> target{};
    const ssize_t length = ::readlink("/proc/self/exe", target.data(), target.size());
    if (length > 0 && static_cast<size_t>(length) < target.size()) {
        QByteArray exe(target.data(), length);
        // The program's file was replaced while it runs: same folder.
        const QByteArray replaced = " (deleted)";
        if (exe.endsWith(replaced)) exe.chop(replaced.size());
        const qsizetype slash = exe.lastIndexOf('/');
        if (slash >= 0) {
            const QByteArray folder = slash == 0 ? QByteArray("/") : exe.left(slash);
            if (const std::optional<QString> name = NameOfBytes(folder)) return AppPathFrom(*name);
            if (problem != nullptr) {
                *problem = QStringLiteral(
                               "the program's folder %1 does not have a UTF-8 name: the "
                               "files beside the program cannot be found")
                               .arg(ReadableBytes(folder));
            }
            return {};
        }
    }
    const QString folder = QCoreApplication::applicationDirPath();
    if (folder.isEmpty()) {
        if (problem != nullptr) *problem = QStringLiteral("the program's folder is not known");
        return {};
    }
    return AppPathFrom(folder);
}

QString UserDataPath() {
    const QString home = DataHomeFolder();
    if (home.isEmpty()) return {};
    return AppPathFrom(home + QDir::separator() + QString::fromUtf8(UserDataFolder));
}

}  // namespace tessary
