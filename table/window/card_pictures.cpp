#include "table/window/card_pictures.h"

#include <QImage>
#include <algorithm>

#include "card_art.h"
#include "engine/card.h"

namespace tessary {

namespace {

int StripIndex(CardArt strip) {
    switch (strip) {
        case CardArt::Hearts:
            return 1;
        case CardArt::Clubs:
            return 2;
        case CardArt::Diamonds:
            return 3;
        default:
            return 0;
    }
}

QRect CardRect() {
    return {0, 0, kCardPixelWidth, kCardPixelHeight};
}

}  // namespace

CardPictures::Pair CardPictures::Load(const QString& path, bool* ok) {
    QImage image(path);
    if (image.isNull()) *ok = false;
    image = image.convertToFormat(QImage::Format_RGB32);
    QImage inverted = image;
    // Each colour channel c becomes 255 - c, as the screen inversion of a
    // picked card does.
    inverted.invertPixels(QImage::InvertRgb);
    return {QPixmap::fromImage(image), QPixmap::fromImage(inverted)};
}

CardPictures::CardPictures() {
    bool ok = true;
    const std::array<CardArt, 4> strips{CardArt::Spades, CardArt::Hearts, CardArt::Clubs,
                                        CardArt::Diamonds};
    for (CardArt strip : strips) strips_[StripIndex(strip)] = Load(CardArtPath(strip), &ok);
    back_ = Load(CardArtPath(CardArt::Back), &ok);
    next_ = Load(CardArtPath(CardArt::Next), &ok).Normal;
    end_ = Load(CardArtPath(CardArt::End), &ok).Normal;
    loaded_ = ok;
}

PictureCut CardPictures::Face(std::string_view code, bool inverted) const {
    const char suit = code.empty() ? '\0' : code.front();
    const Pair& strip = strips_[StripIndex(SuitStripFor(suit))];
    const int rank = std::clamp(Rank(code), 1, kStripRanks);
    return {inverted ? &strip.Inverted : &strip.Normal,
            CardRect().translated((rank - 1) * kCardPixelWidth, 0)};
}

PictureCut CardPictures::Back(bool inverted) const {
    return {inverted ? &back_.Inverted : &back_.Normal, CardRect()};
}

PictureCut CardPictures::MarkerPicture(Marker marker) const {
    switch (marker) {
        case Marker::Next:
            return {&next_, next_.rect()};
        case Marker::End:
            return {&end_, end_.rect()};
        case Marker::None:
            break;
    }
    return {};
}

}  // namespace tessary
