/*
 * Maps the built-in pictures to their resource paths and loads them. Pictures for the standard
 * density go through RawOrDecoded; those for denser screens come from raw copies under a density
 * folder. SuitStripFor turns a card code's suit letter into its strip.
 */
#include "assets/card_art.h"

#include <QResource>

#include "art/table_art.h"
#include "assets/raw_image.h"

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
    // Reached only for a value outside the enumerators: an empty path.
    return {};
}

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
    // For example, 200 and "S01" give ":/assets/raw/density/200/S01.raw".
    const QResource resource(QStringLiteral(":/assets/raw/") + cardart::DensityFolder(hundredths) +
                             '/' + name + QStringLiteral(".raw"));
    if (!resource.isValid()) return {};
    // uncompressedData gives the pixels whether or not the resource is stored compressed, as a
    // byte array held by this function.
    const QByteArray bytes = resource.uncompressedData();
    // RawPixels only points into bytes, which is freed on return; copy() gives the image pixels of
    // its own.
    return RawPixels(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size()).copy();
}

}  // namespace tessary
