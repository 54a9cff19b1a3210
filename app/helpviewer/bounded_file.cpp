/*
 * Reads help files and pictures whole into memory, taking only regular files no larger than a
 * limit. ReadBoundedFile opens a path and follows links. ReadBoundedFileBelow walks a relative
 * path one folder at a time with openat and O_NOFOLLOW, so no part of it can be a link. Both hand
 * the open descriptor to ReadOpenFile, which checks the type and size with fstat and then reads.
 * OwnedFd closes each descriptor on every return path.
 */
#include "app/helpviewer/bounded_file.h"

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessary {

namespace {

// A file descriptor closed when it goes out of scope.
class OwnedFd {
  public:
    explicit OwnedFd(int fd = -1) : fd_(fd) {}
    OwnedFd(OwnedFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    // Assignment swaps, so the descriptor held before goes to the source and is closed when that
    // object is destroyed. In the folder walk, the previous folder closes as `next` leaves scope.
    OwnedFd& operator=(OwnedFd&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    OwnedFd(const OwnedFd&) = delete;
    OwnedFd& operator=(const OwnedFd&) = delete;
    ~OwnedFd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Get() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }

  private:
    int fd_;
};

// O_NONBLOCK: opening a FIFO with no writer returns at once instead of
// waiting for one; fstat then turns it away.
constexpr int kFileFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// Reads errno, so it must run straight after the failed open, before another call can change
// errno.
BoundedReadStatus OpenFailure() {
    switch (errno) {
        case ENOENT:
        case ENOTDIR:
            return BoundedReadStatus::Missing;
        // Every ELOOP maps to NotRegular, also from ReadBoundedFile, which opens without
        // O_NOFOLLOW.
        case ELOOP:  // a link where O_NOFOLLOW allows none
            return BoundedReadStatus::NotRegular;
        default:
            return BoundedReadStatus::Failed;
    }
}

// Reads the open file to its end, refusing anything but a regular file and
// anything longer than limit (also when it grows while being read).
BoundedRead ReadOpenFile(const OwnedFd& fd, qint64 limit) {
    struct stat status {};
    if (::fstat(fd.Get(), &status) != 0) return {BoundedReadStatus::Failed, {}};
    if (!S_ISREG(status.st_mode)) return {BoundedReadStatus::NotRegular, {}};
    // The size is checked before anything is allocated, so a huge file costs no memory.
    if (status.st_size > limit) return {BoundedReadStatus::TooLarge, {}};

    // One spare byte means that reading a file of the size fstat reported ends with the read that
    // returns 0, without resizing. A file that grew fills the spare byte instead.
    QByteArray bytes(static_cast<qsizetype>(status.st_size) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    while (true) {
        if (filled == bytes.size()) {
            // The buffer never grows past limit + 1, so a full buffer of that size proves the file
            // is over the limit. With limit 1000 and st_size 300: 301, then 602, then 1001 bytes;
            // if all 1001 fill, the result is TooLarge.
            if (filled > limit) return {BoundedReadStatus::TooLarge, {}};
            bytes.resize(std::min<qsizetype>(bytes.size() * 2, limit + 1));
        }
        const ssize_t got = ::read(fd.Get(), bytes.data() + filled,
                                   static_cast<std::size_t>(bytes.size() - filled));
        if (got < 0) {
            // A read interrupted by a signal is retried rather than reported as a failure.
            if (errno == EINTR) continue;
            return {BoundedReadStatus::Failed, {}};
        }
        if (got == 0) break;
        filled += got;
    }
    if (filled > limit) return {BoundedReadStatus::TooLarge, {}};
    bytes.truncate(filled);
    return {BoundedReadStatus::Read, std::move(bytes)};
}

}  // namespace

BoundedRead ReadBoundedFile(const QString& path, qint64 limit) {
    const QByteArray name = QFile::encodeName(path);
    const OwnedFd fd(::open(name.constData(), kFileFlags));
    if (!fd.IsOpen()) return {OpenFailure(), {}};
    return ReadOpenFile(fd, limit);
}

BoundedRead ReadBoundedFileBelow(const QString& folder, const QString& relativePath, qint64 limit) {
    // Empty parts and "." are dropped, so "a//./b" walks as "a/b".
    QStringList parts = relativePath.split(u'/', Qt::SkipEmptyParts);
    parts.removeAll(QStringLiteral("."));
    // A leading '/', any "..", or nothing left (as for "" or "./") is refused before anything is
    // opened.
    if (relativePath.startsWith(u'/') || parts.isEmpty() || parts.contains(QStringLiteral(".."))) {
        return {BoundedReadStatus::NotRegular, {}};
    }
    const QByteArray folderName = QFile::encodeName(folder);
    // The base folder itself is opened following links; only the parts below it are held to
    // O_NOFOLLOW.
    OwnedFd at(::open(folderName.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!at.IsOpen()) return {OpenFailure(), {}};
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const QByteArray part = QFile::encodeName(parts.at(i));
        OwnedFd next(
            ::openat(at.Get(), part.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.IsOpen()) return {OpenFailure(), {}};
        at = std::move(next);
    }
    const QByteArray last = QFile::encodeName(parts.last());
    // The last part gets the non-blocking file flags plus O_NOFOLLOW, so a link there fails with
    // ELOOP.
    const OwnedFd fd(::openat(at.Get(), last.constData(), kFileFlags | O_NOFOLLOW));
    if (!fd.IsOpen()) return {OpenFailure(), {}};
    return ReadOpenFile(fd, limit);
}

}  // namespace tessary
