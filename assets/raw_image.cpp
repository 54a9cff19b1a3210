/*
 * Reads pictures kept as raw pixels in the resources and wraps the bytes in a QImage without
 * copying. When no usable raw copy exists, it decodes the PNG instead.
 */
#include "assets/raw_image.h"

#include <QResource>
#include <QtEndian>
#include <cstring>

namespace tessary {
namespace {

// A raw copy stored uncompressed: the image shares the resource's memory.
QImage RawImage(const QString& path) {
    const QResource resource(path);
    // data() of a compressed resource holds packed bytes rather than pixels, so only uncompressed
    // copies are used here.
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression) {
        return {};
    }
    return RawPixels(resource.data(), resource.size());
}

}  // namespace

QImage RawPixels(const uchar* data, qint64 bytes) {
    constexpr qint64 kHeader = 16;
    if (bytes < kHeader || std::memcmp(data, "TRAW", 4) != 0) return {};
    const auto width = static_cast<int>(qFromLittleEndian<quint32>(data + 4));
    const auto height = static_cast<int>(qFromLittleEndian<quint32>(data + 8));
    const auto format = static_cast<QImage::Format>(qFromLittleEndian<quint32>(data + 12));
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) ||
        width <= 0 || height <= 0 || bytes != kHeader + qint64(width) * height * 4) {
        return {};
    }
    // Rows are width * 4 bytes with no padding. The image does not own data, which must outlive
    // it.
    return QImage(data + kHeader, width, height, width * 4, format);
}

QImage RawOrDecoded(const QString& png) {
    // For example, ":/assets/spades.png" gives "spades.png", which becomes
    // ":/assets/raw/spades.raw" once the four-character extension is dropped.
    const QString relative = png.mid(QStringLiteral(":/assets/").size());
    const QString raw =
        QStringLiteral(":/assets/raw/") + relative.chopped(4) + QStringLiteral(".raw");
    const QImage image = RawImage(raw);
    return image.isNull() ? QImage(png) : image;
}

}  // namespace tessary
