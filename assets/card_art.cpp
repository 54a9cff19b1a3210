#include "card_art.h"

#include <QFileInfo>
#include <QResource>
#include <QtEndian>
#include <cstring>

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
        case CardArt::Icon:
            return QStringLiteral(":/assets/icon.png");
        case CardArt::LargeIcon:
            return QStringLiteral(":/assets/tessary.png");
    }
    return {};
}

namespace {

// The raw copy written by tessary_rawart: "TRAW", width, height, format,
// then the rows of 32-bit pixels.
QImage RawImage(const QString& path) {
    const QResource resource(path);
    constexpr qint64 kHeader = 16;
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression ||
        resource.size() < kHeader) {
        return {};
    }
    const uchar* data = resource.data();
    if (std::memcmp(data, "TRAW", 4) != 0) return {};
    const auto width = static_cast<int>(qFromLittleEndian<quint32>(data + 4));
    const auto height = static_cast<int>(qFromLittleEndian<quint32>(data + 8));
    const auto format = static_cast<QImage::Format>(qFromLittleEndian<quint32>(data + 12));
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) ||
        width <= 0 || height <= 0 || resource.size() != kHeader + qint64(width) * height * 4) {
        return {};
    }
    return QImage(data + kHeader, width, height, width * 4, format);
}

}  // namespace

QImage LoadCardArt(CardArt art) {
    const QString png = CardArtPath(art);
    const QImage raw = RawImage(QStringLiteral(":/assets/raw/") +
                                QFileInfo(png).completeBaseName() + QStringLiteral(".raw"));
    return raw.isNull() ? QImage(png) : raw;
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

}  // namespace tessary
