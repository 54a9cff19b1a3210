#include "app/helpviewer/help_image.h"

#include <QBuffer>
#include <QImageReader>
#include <optional>

#include "app/helpviewer/bounded_file.h"

namespace tessary {

namespace {

// The bytes of a data: URL ("data:[type][;base64],payload"), or nothing when
// it is not one.
std::optional<QByteArray> DataUrlBytes(const QUrl& source) {
    const QByteArray text =
        QByteArray::fromPercentEncoding(source.toEncoded(QUrl::RemoveScheme | QUrl::FullyEncoded));
    const qsizetype comma = text.indexOf(',');
    if (comma < 0) return std::nullopt;
    const QByteArray payload = text.mid(comma + 1);
    if (!text.left(comma).trimmed().toLower().endsWith(";base64")) return payload;
    const auto decoded =
        QByteArray::fromBase64Encoding(payload.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return std::nullopt;
    return *decoded;
}

// The picture in the bytes, when its format tells its size and the size is
// within the limit.
QImage Decode(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly)) return {};
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxHelpImageSide || size.height() > kMaxHelpImageSide) {
        return {};
    }
    return reader.read();
}

}  // namespace

QImage LoadHelpImage(const QString& folder, const QUrl& source) {
    if (source.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0) {
        const std::optional<QByteArray> bytes = DataUrlBytes(source);
        return bytes && bytes->size() <= kMaxHelpImageBytes ? Decode(*bytes) : QImage();
    }
    // A path relative to the help file, nothing more: no scheme, no host.
    if (folder.isEmpty() || !source.isRelative() || !source.host().isEmpty()) return {};
    const BoundedRead file = ReadBoundedFileBelow(folder, source.path(), kMaxHelpImageBytes);
    if (file.Status != BoundedReadStatus::Read) return {};
    return Decode(file.Bytes);
}

}  // namespace tessary
