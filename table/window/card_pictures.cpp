#include "table/window/card_pictures.h"

#include <QImage>
#include <algorithm>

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

CardPictures::Pair CardPictures::Load(CardArt art, bool* ok) {
    QImage image = LoadCardArt(art);
    if (image.isNull()) *ok = false;
    if (image.format() != QImage::Format_RGB32) image = image.convertToFormat(QImage::Format_RGB32);
    return {QPixmap::fromImage(image), QPixmap()};
}

const QPixmap& CardPictures::Pair::Get(bool inverted) const {
    if (!inverted) return Normal;
    if (Inverted.isNull() && !Normal.isNull()) {
        // Each colour channel c becomes 255 - c, as the screen inversion of
        // a picked card does.
        QImage image = Normal.toImage().convertToFormat(QImage::Format_RGB32);
        image.invertPixels(QImage::InvertRgb);
        Inverted = QPixmap::fromImage(image);
    }
    return Inverted;
}

CardPictures::CardPictures() {
    bool ok = true;
    const std::array<CardArt, 4> strips{CardArt::Spades, CardArt::Hearts, CardArt::Clubs,
                                        CardArt::Diamonds};
    for (CardArt strip : strips) strips_[StripIndex(strip)] = Load(strip, &ok);
    back_ = Load(CardArt::Back, &ok);
    next_ = Load(CardArt::Next, &ok).Normal;
    end_ = Load(CardArt::End, &ok).Normal;
    loaded_ = ok;
}

PictureCut CardPictures::Face(std::string_view code, bool inverted) const {
    const char suit = code.empty() ? '\0' : code.front();
    const Pair& strip = strips_[StripIndex(SuitStripFor(suit))];
    const int rank = std::clamp(Rank(code), 1, kStripRanks);
    return {&strip.Get(inverted), CardRect().translated((rank - 1) * kCardPixelWidth, 0)};
}

PictureCut CardPictures::Back(bool inverted) const {
    return {&back_.Get(inverted), CardRect()};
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
