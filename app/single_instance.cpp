/*
 * Claims one running copy per player by taking an exclusive flock on the first usable path in a
 * list of lock files. SingleInstanceLockPaths builds that list: the data-folder lock first, then
 * private runtime folders where a socket fits. TryAcquire walks the list and stops at the first
 * lock it takes or finds held, skipping paths that cannot be opened or locked. The descriptor
 * stays open for the object's lifetime, which keeps the lock.
 */
#include "app/single_instance.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>

#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "app/app_paths.h"
#include "app/runtime_folder.h"
#include "storage/stored_file.h"

namespace tessary {

namespace {

enum class Claim { Taken, HeldByRunningCopy, Unusable };

Claim TryLock(const QString& path, int& fd) {
    fd = OpenOwnFileDescriptor(path);
    if (fd < 0) return Claim::Unusable;
    int locked = -1;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked == 0) return Claim::Taken;
    const int error = errno;
    ::close(fd);
    fd = -1;
    return error == EWOULDBLOCK ? Claim::HeldByRunningCopy : Claim::Unusable;
}

}  // namespace

LockFileSingleInstance::LockFileSingleInstance(const QString& lockFilePath)
    : LockFileSingleInstance(QStringList{lockFilePath}) {}

LockFileSingleInstance::LockFileSingleInstance(QStringList lockFilePaths)
    : paths_(std::move(lockFilePaths)) {}

LockFileSingleInstance::~LockFileSingleInstance() {
    if (fd_ >= 0) ::close(fd_);  // releases the lock
}

bool LockFileSingleInstance::TryAcquire() {
    // After a successful claim, further calls return true without locking again.
    if (fd_ >= 0) return true;
    lockPath_.clear();
    for (const QString& path : paths_) {
        int fd = -1;
        switch (TryLock(path, fd)) {
            case Claim::Taken:
                fd_ = fd;
                lockPath_ = path;
                return true;
            // A held lock ends the search, so later paths are not tried and a copy cannot start
            // beside it on a lower path.
            case Claim::HeldByRunningCopy:
                lockPath_ = path;
                return false;
            case Claim::Unusable:
                break;
        }
    }
    // No lock could be had anywhere: better two copies than none.
    return true;
}

QString SingleInstanceLockName(const QString& programName, const QString& hostName) {
    QString host;
    for (const QChar c : hostName.left(kMaxHostNameInLock)) {
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                           (c >= u'0' && c <= u'9') || c == u'-' || c == u'.' || c == u'_';
        // Example: host "my box!" becomes "my_box_", giving "tessary-my_box_.lock" for programName
        // "tessary".
        host += plain ? c : QChar(u'_');
    }
    if (host.isEmpty()) host = QStringLiteral("_");
    return programName + u'-' + host + QStringLiteral(".lock");
}

QStringList SingleInstanceLockPaths(const QString& programName, const QString& dataFolder) {
    QStringList paths;
    // Every start by this player finds the lock here, whatever runtime
    // folder its environment names; what others do in the shared temporary
    // folder does not matter to it.
    if (!dataFolder.isEmpty() && QDir().mkpath(dataFolder)) {
        paths.append(
            QDir(dataFolder)
                .filePath(SingleInstanceLockName(programName, QSysInfo::machineHostName())));
    }
    for (const QString& folder : PrivateRuntimeFolders()) {
        // The running copy listens beside its lock: only where that fits.
        const QString socket = QDir(folder).filePath(programName + QStringLiteral(".socket"));
        // A folder whose socket path is longer than MaxSocketPathBytes is skipped, since the
        // socket beside its lock could not be bound.
        if (QFile::encodeName(socket).size() > MaxSocketPathBytes()) continue;
        paths.append(QDir(folder).filePath(programName + QStringLiteral(".lock")));
    }
    return paths;
}

std::unique_ptr<LockFileSingleInstance> MakeSingleInstance(const QString& programName) {
    return std::make_unique<LockFileSingleInstance>(
        SingleInstanceLockPaths(programName, UserDataPath()));
}

}  // namespace tessary
