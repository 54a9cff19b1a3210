#pragma once

#include <QByteArray>
#include <QString>

namespace tessary {

// Replaces the file at path as a whole: the new content goes to a fresh file
// in the same folder, every write is checked, the file is flushed to disk
// and only then renamed over the old one. True when the new file is in
// place. On false (a full disk, a file size limit, no right to write) the
// old file is exactly as it was and nothing is left behind.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes);

// The same with the content of the file at from, read and written in pieces
// so that a file of any size never sits in memory whole. False also when
// from cannot be opened or read to its end.
bool CopyFileAtomically(const QString& from, const QString& to);

}  // namespace tessary
