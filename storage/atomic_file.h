#pragma once

#include <QByteArray>
#include <QString>

namespace tessary {

// Replaces the file at path as a whole: the new content goes to a fresh
// file of mode 0600 in the same folder, every write is checked, the file is
// flushed to disk and only then renamed over the old one. True when the new
// file is in place. On false (a full disk, a file size limit, no right to
// write, or something other than a regular file at path, such as a symbolic
// link, a FIFO or a folder, which is never written through) the old file is
// exactly as it was, nothing is left behind, and problem (when given) says
// why.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* problem = nullptr);

// The same, and the file that stood at path, when there was one, is kept
// whole under the name keepOldAs (replacing what had that name): as a
// second name of the same file, or moved there where the file system has
// no second names, never copied, so that its size does not matter. On
// failure path keeps its old file. Anything but a regular file at
// keepOldAs fails the write, and is left as it is.
bool ReplaceFileKeepingOld(const QString& path, const QByteArray& bytes, const QString& keepOldAs,
                           QString* problem = nullptr);

// The same with the content of the regular file at from, read and written
// in pieces so that a file of any size never sits in memory whole. False
// also when from cannot be opened as a stored file (stored_file.h), holds
// more than maxBytes, or cannot be read to its end.
bool CopyFileAtomically(const QString& from, const QString& to, qint64 maxBytes,
                        QString* problem = nullptr);

}  // namespace tessary
