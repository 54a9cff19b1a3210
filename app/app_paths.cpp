#include "app/app_paths.h"

#include <QCoreApplication>
#include <QDir>

#include "storage/user_folders.h"

namespace tessary {

QString AppPathFrom(QString folder) {
    const QChar separator = QDir::separator();
    if (!folder.endsWith(separator)) folder.append(separator);
    return folder;
}

QString AppPath() {
    return AppPathFrom(QCoreApplication::applicationDirPath());
}

QString UserDataPath() {
    const QString home = DataHomeFolder();
    if (home.isEmpty()) return {};
    return AppPathFrom(home + QDir::separator() + QString::fromUtf8(UserDataFolder));
}

}  // namespace tessary
