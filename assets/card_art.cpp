#include "card_art.h"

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
