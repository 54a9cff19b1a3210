#include "single_instance.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtGlobal>

#include <unistd.h>

namespace tessary {

namespace {

void DiscardMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

// Qt complains on stderr about a missing or badly protected runtime folder;
// a second copy must end without a word, so the look-up runs silenced.
QString QuietRuntimeFolder() {
    const QtMessageHandler previous = qInstallMessageHandler(DiscardMessage);
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    qInstallMessageHandler(previous);
    return folder;
}

}  // namespace

LockFileSingleInstance::LockFileSingleInstance(const QString& lockFilePath) : lock_(lockFilePath) {
    // Zero: a lock is never considered stale because of its age, only when
    // the process that wrote it is gone.
    lock_.setStaleLockTime(0);
}

bool LockFileSingleInstance::TryAcquire() {
    if (lock_.isLocked()) return true;
    return lock_.tryLock(0);
}

QString SingleInstanceLockPath(const QString& programName) {
    const QString runtime = QuietRuntimeFolder();
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) {
        return QDir(runtime).filePath(programName + QStringLiteral(".lock"));
    }
    // The temporary folder is shared between users: the name keeps them apart.
    return QDir(QDir::tempPath())
        .filePath(QStringLiteral("%1-%2.lock").arg(programName).arg(::getuid()));
}

std::unique_ptr<SingleInstance> MakeSingleInstance(const QString& programName) {
    return std::make_unique<LockFileSingleInstance>(SingleInstanceLockPath(programName));
}

}  // namespace tessary
