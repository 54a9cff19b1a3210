#include "app/single_instance.h"

#include <QDir>
#include <QFile>

#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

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
    if (fd_ >= 0) return true;
    lockPath_.clear();
    for (const QString& path : paths_) {
        int fd = -1;
        switch (TryLock(path, fd)) {
            case Claim::Taken:
                fd_ = fd;
                lockPath_ = path;
                return true;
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

QStringList SingleInstanceLockPaths(const QString& programName) {
    QStringList paths;
    for (const QString& folder : PrivateRuntimeFolders()) {
        // The running copy listens beside its lock: only where that fits.
        const QString socket = QDir(folder).filePath(programName + QStringLiteral(".socket"));
        if (QFile::encodeName(socket).size() > MaxSocketPathBytes()) continue;
        paths.append(QDir(folder).filePath(programName + QStringLiteral(".lock")));
    }
    return paths;
}

std::unique_ptr<LockFileSingleInstance> MakeSingleInstance(const QString& programName) {
    return std::make_unique<LockFileSingleInstance>(SingleInstanceLockPaths(programName));
}

}  // namespace tessary
