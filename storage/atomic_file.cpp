#include "storage/atomic_file.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <array>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "storage/stored_file.h"

namespace tessary {
namespace {

constexpr qint64 kCopyPieceBytes = qint64{64} * 1024;

QString SystemReason() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// A write may take only part of the bytes; the rest goes in the next one.
// A write that takes none is a failure (EFBIG, ENOSPC, EIO).
bool WriteAll(int fd, const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = ENOSPC;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

// Writes what fill gives to a new file beside path and renames it over
// path. The new file is made with O_EXCL by QTemporaryFile, so no link can
// stand in its place, and a rename replaces whatever name stood at path
// instead of writing through it; anything but a regular file there is
// refused before.
enum class Kept { Nothing, Linked, Moved };

// Gives the old file at path the name keepAs too, in place of what had
// that name: a second name for the same bytes, or where the file system has
// no such names, the file itself moved there. Nothing is copied, so a file
// of any size is kept whole.
Kept KeepOldFile(const QString& path, const QString& keepAs, QString& why) {
    const QByteArray from = QFile::encodeName(path);
    const QByteArray to = QFile::encodeName(keepAs);
    if (::unlink(to.constData()) != 0 && errno != ENOENT) {
        why = StoredFileProblem(keepAs, SystemReason());
        return Kept::Nothing;
    }
    if (::link(from.constData(), to.constData()) == 0) return Kept::Linked;
    if (errno != EEXIST && ::rename(from.constData(), to.constData()) == 0) return Kept::Moved;
    why = StoredFileProblem(keepAs, SystemReason());
    return Kept::Nothing;
}

template <typename Fill>
bool Replace(const QString& path, const QString& keepOldAs, QString* problem, Fill fill) {
    if (CheckStoredFile(path, problem) == StoredFileState::Refused) return false;
    if (!keepOldAs.isEmpty() && CheckStoredFile(keepOldAs, problem) == StoredFileState::Refused) {
        return false;
    }
    auto fail = [&](const QString& reason) {
        if (problem != nullptr) *problem = StoredFileProblem(path, reason);
        return false;
    };
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open()) return fail(file.errorString());
    const int fd = static_cast<int>(file.handle());
    QString fillProblem;
    if (!fill(fd, fillProblem)) return fail(fillProblem);
    if (::fsync(fd) != 0) return fail(SystemReason());
    Kept kept = Kept::Nothing;
    if (!keepOldAs.isEmpty() && CheckStoredFile(path) == StoredFileState::Regular) {
        QString why;
        kept = KeepOldFile(path, keepOldAs, why);
        if (kept == Kept::Nothing) {
            if (problem != nullptr) *problem = why;
            return false;
        }
    }
    if (::rename(QFile::encodeName(file.fileName()).constData(),
                 QFile::encodeName(path).constData()) != 0) {
        const QString reason = SystemReason();
        // A moved file goes back to its place.
        if (kept == Kept::Moved) {
            ::rename(QFile::encodeName(keepOldAs).constData(), QFile::encodeName(path).constData());
        }
        return fail(reason);
    }
    file.setAutoRemove(false);
    // The rename itself lasts once the folder is on disk too.
    const int folder = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

}  // namespace

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* problem) {
    return ReplaceFileKeepingOld(path, bytes, QString(), problem);
}

bool ReplaceFileKeepingOld(const QString& path, const QByteArray& bytes, const QString& keepOldAs,
                           QString* problem) {
    return Replace(path, keepOldAs, problem, [&bytes](int fd, QString& why) {
        if (WriteAll(fd, bytes.constData(), bytes.size())) return true;
        why = SystemReason();
        return false;
    });
}

bool CopyFileAtomically(const QString& from, const QString& to, qint64 maxBytes, QString* problem) {
    QFile source;
    if (!OpenStoredFile(source, from, QIODevice::ReadOnly, problem)) return false;
    if (source.size() > maxBytes) {
        if (problem != nullptr) {
            *problem = StoredFileProblem(
                from, QStringLiteral("not copied, it is larger than %1 bytes").arg(maxBytes));
        }
        return false;
    }
    return Replace(to, QString(), problem, [&](int fd, QString& why) {
        std::array<char, kCopyPieceBytes> piece{};
        qint64 total = 0;
        while (true) {
            const qint64 read = source.read(piece.data(), piece.size());
            if (read < 0) {
                why = StoredFileProblem(from, source.errorString());
                return false;
            }
            if (read == 0) return true;  // the end of the file
            total += read;
            if (total > maxBytes) {
                why = QStringLiteral("%1 grew past %2 bytes while it was copied")
                          .arg(from)
                          .arg(maxBytes);
                return false;
            }
            if (!WriteAll(fd, piece.data(), read)) {
                why = SystemReason();
                return false;
            }
        }
    });
}

}  // namespace tessary
