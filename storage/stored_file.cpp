/*
 * Opens the program's stored files only when they are regular files, and words each refusal as
 * "path: reason". CheckStoredFile looks at a path with lstat. The openers all go through
 * OpenRegular, which opens without following a final link or blocking, then confirms a regular
 * file with fstat on the descriptor it returns. OpenStoredFile hands that descriptor to a QFile,
 * ReadStoredFile caps its size, and OpenOwnFileDescriptor adds creation and an owner check.
 */
#include "storage/stored_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tessary {
namespace {

void SetProblem(QString* problem, const QString& path, const QString& reason) {
    if (problem != nullptr) *problem = StoredFileProblem(path, reason);
}

QString SystemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// What a file of this kind is called when it is refused.
QString KindOf(mode_t mode) {
    if (S_ISLNK(mode)) return QStringLiteral("a symbolic link");
    if (S_ISDIR(mode)) return QStringLiteral("a folder");
    if (S_ISFIFO(mode)) return QStringLiteral("a FIFO");
    if (S_ISSOCK(mode)) return QStringLiteral("a socket");
    if (S_ISCHR(mode) || S_ISBLK(mode)) return QStringLiteral("a device");
    return QStringLiteral("not a regular file");
}

QString RefusedKind(mode_t mode) {
    return QStringLiteral("refused, it is %1, not a regular file").arg(KindOf(mode));
}

// Opens path with flags, never following a link at its last step and never
// blocking, and keeps the descriptor only for a regular file.
int OpenRegular(const QString& path, int flags, QString* problem) {
    const QByteArray name = QFile::encodeName(path);
    int fd = -1;
    // An open interrupted by a signal fails with EINTR and is retried; any other failure ends the
    // loop.
    do {
        fd = ::open(name.constData(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int error = errno;
        struct stat info {};
        // O_NOFOLLOW makes a final link fail with ELOOP, and lstat tells that apart from a genuine
        // loop so the message names the link; every other failure keeps the system's text.
        if (error == ELOOP && ::lstat(name.constData(), &info) == 0 && S_ISLNK(info.st_mode)) {
            SetProblem(problem, path, RefusedKind(info.st_mode));
        } else {
            SetProblem(problem, path, SystemReason(error));
        }
        return -1;
    }
    struct stat info {};
    // Checking the descriptor rather than the path means nothing swapped in after the open is
    // accepted; a FIFO or device opened here is closed unread.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        SetProblem(problem, path, RefusedKind(info.st_mode));
        ::close(fd);
        return -1;
    }
    // Reads of a regular file never block; later reads need no flag.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

}  // namespace

QString StoredFileProblem(const QString& path, const QString& reason) {
    return path + QStringLiteral(": ") + reason;
}

StoredFileState CheckStoredFile(const QString& path, QString* problem) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
        // Nothing at the path is not a problem and sets none; any other lstat failure is refused
        // with the system's reason.
        if (errno == ENOENT) return StoredFileState::Missing;
        SetProblem(problem, path, SystemReason(errno));
        return StoredFileState::Refused;
    }
    if (S_ISREG(info.st_mode)) return StoredFileState::Regular;
    SetProblem(problem, path, RefusedKind(info.st_mode));
    return StoredFileState::Refused;
}

bool OpenStoredFile(QFile& file, const QString& path, QIODevice::OpenMode mode, QString* problem) {
    // ReadWrite includes the WriteOnly bit, so both open with O_RDWR; with no O_CREAT or O_TRUNC a
    // missing file fails and existing content is kept.
    const bool write = mode.testFlag(QIODevice::WriteOnly);
    const int fd = OpenRegular(path, write ? O_RDWR : O_RDONLY, problem);
    if (fd < 0) return false;
    const QIODevice::OpenMode qtMode = write ? QIODevice::ReadWrite : QIODevice::ReadOnly;
    if (!file.open(fd, qtMode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        SetProblem(problem, path, file.errorString());
        return false;
    }
    return true;
}

std::optional<QByteArray> ReadStoredFile(const QString& path, qint64 maxBytes, QString* problem) {
    QFile file;
    if (!OpenStoredFile(file, path, QIODevice::ReadOnly, problem)) return std::nullopt;
    // One byte more than allowed tells a file that is too large.
    const QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        SetProblem(problem, path, file.errorString());
        return std::nullopt;
    }
    if (bytes.size() > maxBytes) {
        SetProblem(problem, path,
                   QStringLiteral("refused, it is larger than %1 bytes").arg(maxBytes));
        return std::nullopt;
    }
    return bytes;
}

int OpenOwnFileDescriptor(const QString& path, QString* problem) {
    const int fd = OpenRegular(path, O_RDWR | O_CREAT, problem);
    if (fd < 0) return -1;
    struct stat info {};
    // The owner is read from the open descriptor and compared with the effective user id, so a
    // file of another user at this path is refused and closed.
    if (::fstat(fd, &info) != 0 || info.st_uid != ::geteuid()) {
        SetProblem(problem, path, QStringLiteral("refused, it belongs to another user"));
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace tessary
