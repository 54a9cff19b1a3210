#include "assets/card_art.h"

#include <QPixmap>
#include <QResource>
#include <QtEndian>
#include <cstring>

#include "tools/cardart/program_icon.h"
#include "tools/cardart/table_art.h"

namespace tessary {

QString CardArtPath(CardArt art) {
    switch (art) {
        case CardArt::Spades:
            return QStringLiteral(":/assets/spades.png");
        case CardArt::Hearts:
            return QStringLiteral(":/assets/hearts.png");
        case CardArt::Clubs:
            return QStringLiteral(":/assets/clubs.png");
        case CardArt::Diamonds:
            return QStringLiteral(":/assets/diamonds.png");
        case CardArt::Back:
            return QStringLiteral(":/assets/back.png");
        case CardArt::Next:
            return QStringLiteral(":/assets/next.png");
        case CardArt::End:
            return QStringLiteral(":/assets/end.png");
    }
    return {};
}

namespace {

// The picture in a raw copy written by tessary_rawart, bytes long: "TRAW",
// width, height, format, then the rows of 32-bit pixels. The image uses the
// bytes where they lie.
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
    return QImage(data + kHeader, width, height, width * 4, format);
}

// A raw copy stored uncompressed: the image shares the resource's memory.
QImage RawImage(const QString& path) {
    const QResource resource(path);
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression) {
        return {};
    }
    return RawPixels(resource.data(), resource.size());
}

// The raw copy of a picture under :/assets/, else the picture decoded.
QImage RawOrDecoded(const QString& png) {
    const QString relative = png.mid(QStringLiteral(":/assets/").size());
    const QString raw =
        QStringLiteral(":/assets/raw/") + relative.chopped(4) + QStringLiteral(".raw");
    const QImage image = RawImage(raw);
    return image.isNull() ? QImage(png) : image;
}

}  // namespace

QImage LoadCardArt(CardArt art) {
    return RawOrDecoded(CardArtPath(art));
}

CardArt SuitStripFor(char suitLetter) {
    switch (suitLetter) {
        case 'H':
            return CardArt::Hearts;
        case 'C':
            return CardArt::Clubs;
        case 'D':
            return CardArt::Diamonds;
        default:
            return CardArt::Spades;
    }
}

QImage LoadDensityPicture(int hundredths, const QString& name) {
    const QResource resource(QStringLiteral(":/assets/raw/") + cardart::DensityFolder(hundredths) +
                             '/' + name + QStringLiteral(".raw"));
    if (!resource.isValid()) return {};
    const QByteArray bytes = resource.uncompressedData();
    return RawPixels(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size()).copy();
}

QString ProgramIconPath(int size) {
    return QStringLiteral(":/assets/icons/tessary-%1.png").arg(size);
}

QImage LoadProgramIcon(int size) {
    return RawOrDecoded(ProgramIconPath(size));
}

QIcon ProgramIcon() {
    QIcon icon;
    for (const int size : cardart::kIconSizes) {
        const QImage picture = LoadProgramIcon(size);
        if (!picture.isNull()) icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}

}  // namespace tessary
