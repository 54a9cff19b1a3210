#pragma once

#include <QImage>
#include <QString>
#include <QUrl>

namespace tessary {

// Bytes of a picture file read at most, and the longest side of a picture
// decoded: a help page's pictures are small, and a larger one is not shown
// rather than filling the memory.
inline constexpr qint64 kMaxHelpImageBytes = 4 * 1024 * 1024;
inline constexpr int kMaxHelpImageSide = 4096;

// The picture an <img src="..."> of a help page names: a data: URL, or a
// regular file below the help file's folder given by a relative path (read
// as ReadBoundedFileBelow reads). Anything else, and a picture that cannot be
// decoded within the limits, gives a null image. An empty folder allows no
// file at all.
QImage LoadHelpImage(const QString& folder, const QUrl& source);

}  // namespace tessary
