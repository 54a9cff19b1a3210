#include "storage/atomic_file.h"

#include <QFile>
#include <QSaveFile>
#include <array>

namespace tessary {
namespace {

constexpr qint64 kCopyPieceBytes = 64 * 1024;

// A write may take only part of the bytes; the rest goes in the next one.
// A write that takes none is a failure (EFBIG, ENOSPC, EIO).
bool WriteAll(QSaveFile& file, const char* data, qint64 size) {
    while (size > 0) {
        const qint64 written = file.write(data, size);
        if (written <= 0) return false;
        data += written;
        size -= written;
    }
    return true;
}

// Opens path for replacing, lets fill write the content and commits it.
// Unbuffered: a buffered QSaveFile can fail in its final flush inside
// commit() after write() reported success; written straight through, every
// failure shows at the write that met it.
template <typename Fill>
bool Replace(const QString& path, Fill fill) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    if (!fill(file) || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    // Syncs to disk, closes and renames; any failure removes the new file.
    return file.commit();
}

}  // namespace

bool WriteFileAtomically(const QString& path, const QByteArray& bytes) {
    return Replace(path, [&bytes](QSaveFile& file) {
        return WriteAll(file, bytes.constData(), bytes.size());
    });
}

bool CopyFileAtomically(const QString& from, const QString& to) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) return false;
    return Replace(to, [&source](QSaveFile& file) {
        std::array<char, kCopyPieceBytes> piece{};
        while (true) {
            const qint64 read = source.read(piece.data(), piece.size());
            if (read < 0) return false;
            if (read == 0) return true;  // the end of the file
            if (!WriteAll(file, piece.data(), read)) return false;
        }
    });
}

}  // namespace tessary
