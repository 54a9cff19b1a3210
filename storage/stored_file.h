#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <optional>

namespace tessary {

// Every file the program keeps (the score file and its copy, the settings,
// the help viewer's look, the locks) is opened through these functions. They
// never follow a symbolic link at the file itself, never block while opening
// (a FIFO or a device in the file's place), and accept only a regular file,
// checked on the open descriptor so that nothing can be swapped in between.
// What they refuse is left as it is; problem, when given, says why in words
// fit for a line on standard error.

enum class StoredFileState { Missing, Regular, Refused };

// What stands at path, looked at without following a link there.
StoredFileState CheckStoredFile(const QString& path, QString* problem = nullptr);

// Opens the regular file at path into file, for reading (ReadOnly) or for
// reading and writing (ReadWrite, which neither creates nor truncates).
bool OpenStoredFile(QFile& file, const QString& path, QIODevice::OpenMode mode,
                    QString* problem = nullptr);

// The whole content of the regular file at path; nothing when it cannot be
// opened or holds more than maxBytes.
std::optional<QByteArray> ReadStoredFile(const QString& path, qint64 maxBytes,
                                         QString* problem = nullptr);

// A descriptor of the regular file at path, created with mode 0600 when
// missing, open for reading and writing, and owned by this process's user;
// -1 otherwise. The caller closes it.
int OpenOwnFileDescriptor(const QString& path, QString* problem = nullptr);

// "path: reason", the form of every problem these functions give.
QString StoredFileProblem(const QString& path, const QString& reason);

}  // namespace tessary
