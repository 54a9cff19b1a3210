#pragma once

#include <QImage>
#include <QString>

namespace tessary {

// The picture in a raw copy written by tessary_rawart, bytes long: "TRAW",
// width, height, format, then the rows of 32-bit pixels. The image uses the
// bytes where they lie; a null image when they are not such a copy.
QImage RawPixels(const uchar* data, qint64 bytes);

// The raw copy of a picture under :/assets/ (":/assets/raw/<name>.raw" for
// ":/assets/<name>.png"), stored uncompressed so that the image shares the
// resource's memory; else the picture decoded from its PNG.
QImage RawOrDecoded(const QString& png);

}  // namespace tessary
