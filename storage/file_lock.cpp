#include "storage/file_lock.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "storage/stored_file.h"

namespace tessary {
namespace {

constexpr int kRetryMs = 10;

// Whether fd is still the file at path: the one a holder removes before it
// lets go is not.
bool StillAt(int fd, const QString& path) {
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::lstat(QFile::encodeName(path).constData(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

}  // namespace

ExclusiveFileLock::~ExclusiveFileLock() {
    Release();
}

bool ExclusiveFileLock::Acquire(const QString& path, int timeoutMs, QString* problem) {
    Release();
    QElapsedTimer waited;
    waited.start();
    while (true) {
        const int fd = OpenOwnFileDescriptor(path, problem);
        if (fd < 0) return false;
        int locked = -1;
        do {
            locked = ::flock(fd, LOCK_EX | LOCK_NB);
        } while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            const int error = errno;
            ::close(fd);
            if (error != EWOULDBLOCK) {
                // No locks on this file system (ENOLCK, EOPNOTSUPP ...):
                // nobody can hold one, and the file would only stay behind.
                ::unlink(QFile::encodeName(path).constData());
                return true;
            }
            if (waited.elapsed() >= timeoutMs) {
                if (problem != nullptr) {
                    *problem = StoredFileProblem(
                        path, QStringLiteral("another copy of the game holds this lock"));
                }
                return false;
            }
            QThread::msleep(kRetryMs);
            continue;
        }
        if (StillAt(fd, path)) {
            path_ = path;
            fd_ = fd;
            return true;
        }
        ::close(fd);  // its holder removed it: take the next one
    }
}

void ExclusiveFileLock::Release() {
    if (fd_ < 0) return;
    // Removed while still held, so that nobody takes it after this one lets go.
    ::unlink(QFile::encodeName(path_).constData());
    ::close(fd_);
    fd_ = -1;
    path_.clear();
}

}  // namespace tessary
