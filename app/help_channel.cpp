#include "app/help_channel.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/local_channel.h"
#include "app/runtime_folder.h"

namespace tessary {

namespace {

QString AbsoluteHelpPath(const QString& helpFile) {
    const QFileInfo info(helpFile);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

}  // namespace

HelpChannel HelpChannelFor(const QString& helpFile) {
    const QString name =
        QStringLiteral("tvkhelp-") +
        QString::fromLatin1(QCryptographicHash::hash(AbsoluteHelpPath(helpFile).toUtf8(),
                                                     QCryptographicHash::Sha256)
                                .left(8)
                                .toHex());
    // The first private folder where the socket's path fits; the lock lies
    // beside it, so that every viewer of this file looks in the same place.
    for (const QString& folder : PrivateRuntimeFolders()) {
        const QString socket = QDir(folder).filePath(name + QStringLiteral(".socket"));
        if (QFile::encodeName(socket).size() > MaxSocketPathBytes()) continue;
        return {QDir(folder).filePath(name + QStringLiteral(".lock")), socket};
    }
    return {};
}

bool SendToRunningViewer(const QString& socketPath, int command, int timeoutMs) {
    return SendLocalLine(socketPath, QByteArray::number(command), timeoutMs);
}

}  // namespace tessary
