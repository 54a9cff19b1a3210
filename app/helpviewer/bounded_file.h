#pragma once

#include <QByteArray>
#include <QString>

namespace tessary {

// Reading the help file and its pictures: regular files only, opened without
// blocking (a FIFO or a device in a file's place must not stall the viewer)
// and read no further than a limit.
enum class BoundedReadStatus { Read, Missing, NotRegular, TooLarge, Failed };

struct BoundedRead {
    BoundedReadStatus Status = BoundedReadStatus::Failed;
    QByteArray Bytes;  // the whole file, when Read
};

// The file at path. A link to it is followed: the help file may be installed
// through one.
BoundedRead ReadBoundedFile(const QString& path, qint64 limit);

// The file at relativePath below folder. No part of the path is followed
// through a link, and ".." or an absolute path is refused (NotRegular): what
// is read lies below the folder.
BoundedRead ReadBoundedFileBelow(const QString& folder, const QString& relativePath, qint64 limit);

}  // namespace tessary
