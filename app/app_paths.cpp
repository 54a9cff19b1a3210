#include "app_paths.h"

#include <QCoreApplication>
#include <QDir>

namespace tessary {

QString AppPathFrom(QString folder) {
    const QChar separator = QDir::separator();
    if (!folder.endsWith(separator)) folder.append(separator);
    return folder;
}

QString AppPath() {
    return AppPathFrom(QCoreApplication::applicationDirPath());
}

}  // namespace tessary
