/*
 * Lets a second start reach the first one. The running copy listens on a socket named after its
 * lock file and brings its window to the front on a "show" line. A later start sends that line and
 * waits up to kAnswerTimeoutMs for confirmation.
 */
#include "app/running_copy.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>
#include <memory>

#include "app/local_channel.h"

namespace tessary {

namespace {

const QByteArray kShowLine = QByteArrayLiteral("show");
constexpr int kAnswerTimeoutMs = 3000;

}  // namespace

QString RunningCopySocketPath(const QString& lockPath) {
    const QFileInfo lock(lockPath);
    // Example: /run/user/1000/tessary.lock gives /run/user/1000/tessary.socket; completeBaseName
    // keeps any inner dots of the name.
    return lock.dir().filePath(lock.completeBaseName() + QStringLiteral(".socket"));
}

bool AskRunningCopyToShow(const QString& lockPath) {
    return !lockPath.isEmpty() &&
           SendLocalLine(RunningCopySocketPath(lockPath), kShowLine, kAnswerTimeoutMs);
}

QObject* ListenForLaterCopies(const QString& lockPath, QWidget& window) {
    if (lockPath.isEmpty()) return nullptr;
    auto listener = std::make_unique<LocalChannelListener>([&window](const QByteArray& line) {
        if (line != kShowLine) return false;
        BringToFront(window);
        return true;
    });
    if (!listener->Listen(RunningCopySocketPath(lockPath))) return nullptr;
    listener->setParent(&window);
    return listener.release();
}

void BringToFront(QWidget& window) {
    window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace tessary
