#include "app/single_instance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>
#include <QtGlobal>

#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace tessary {

namespace {

// A copy that has just created its lock file writes its id into it a moment
// later; a file that stays unreadable this long is not a running copy's.
constexpr int kUnreadableLockWaitMs = 300;
constexpr int kRetryStepMs = 20;

void DiscardMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

// Qt complains on stderr about a missing or badly protected runtime folder;
// a second copy must end without a word, so the look-up runs silenced.
QString QuietRuntimeFolder() {
    const QtMessageHandler previous = qInstallMessageHandler(DiscardMessage);
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    qInstallMessageHandler(previous);
    return folder;
}

// Whether the owner a lock file names is a copy that runs now. Qt takes
// over the lock of a copy that is gone, but cannot where the folder keeps
// it from removing the file; such a lock names no running copy.
bool IsRunningCopy(qint64 pid, const QString& hostName, const QString& appName) {
    if (!hostName.isEmpty() && hostName != QSysInfo::machineHostName()) {
        return true;  // a copy on another machine sharing this folder: not ours to judge
    }
    if (pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)) return false;
    // The id may have been given to another program since.
    QString running = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    running = QFileInfo(running.remove(QStringLiteral(" (deleted)"))).fileName();
    return running.isEmpty() || appName.isEmpty() || running == appName;
}

std::unique_ptr<QLockFile> MakeLock(const QString& path) {
    auto lock = std::make_unique<QLockFile>(path);
    // Zero: a lock is never considered stale because of its age, only when
    // the process that wrote it is gone.
    lock->setStaleLockTime(0);
    return lock;
}

}  // namespace

LockFileSingleInstance::LockFileSingleInstance(const QString& lockFilePath)
    : LockFileSingleInstance(QStringList{lockFilePath}) {}

LockFileSingleInstance::LockFileSingleInstance(const QStringList& lockFilePaths) {
    for (const QString& path : lockFilePaths) locks_.push_back(MakeLock(path));
}

LockFileSingleInstance::Claim LockFileSingleInstance::TryClaim(QLockFile& lock) {
    const QDeadlineTimer deadline(kUnreadableLockWaitMs);
    while (true) {
        if (lock.tryLock(0)) return Claim::Taken;
        if (lock.error() != QLockFile::LockFailedError) return Claim::Unusable;
        // The file is there: a running copy's, one Qt could not remove, or
        // one it could not read.
        qint64 pid = 0;
        QString hostName;
        QString appName;
        if (lock.getLockInfo(&pid, &hostName, &appName)) {
            return IsRunningCopy(pid, hostName, appName) ? Claim::HeldByRunningCopy
                                                         : Claim::Unusable;
        }
        if (deadline.hasExpired()) return Claim::Unusable;
        QThread::msleep(kRetryStepMs);
    }
}

bool LockFileSingleInstance::TryAcquire() {
    if (held_) return true;
    for (const auto& lock : locks_) {
        switch (TryClaim(*lock)) {
            case Claim::Taken:
                held_ = true;
                return true;
            case Claim::HeldByRunningCopy:
                return false;
            case Claim::Unusable:
                break;
        }
    }
    // No lock could be made anywhere: better two copies than none.
    return true;
}

QString SingleInstanceLockPath(const QString& programName) {
    const QString runtime = QuietRuntimeFolder();
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) {
        return QDir(runtime).filePath(programName + QStringLiteral(".lock"));
    }
    return FallbackLockPath(programName);
}

QString FallbackLockPath(const QString& programName) {
    // The temporary folder is shared between users: the name keeps them apart.
    return QDir(QDir::tempPath())
        .filePath(QStringLiteral("%1-%2.lock").arg(programName).arg(::getuid()));
}

std::unique_ptr<SingleInstance> MakeSingleInstance(const QString& programName) {
    QStringList paths{SingleInstanceLockPath(programName)};
    const QString fallback = FallbackLockPath(programName);
    if (!paths.contains(fallback)) paths.append(fallback);
    return std::make_unique<LockFileSingleInstance>(paths);
}

}  // namespace tessary
