#pragma once

// What the table must show where cards lie, worked out apart from the
// window's own painting: every shown card's picture, bottom to top in the
// stacking order, laid over the table green. Pictures of the standard
// density, from the resources.

#include <QColor>
#include <QImage>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "assets/card_art.h"
#include "engine/card.h"
#include "table/model/table_model.h"

namespace tessary::testing {

class CardLayers {
  public:
    struct Pixel {
        QRgb Colour;   // opaque
        bool Blended;  // a partly transparent pixel of a card took part
    };

    explicit CardLayers(const TableModel& model) : model_(model) {
        for (std::size_t i = 0; i < strips_.size(); ++i) {
            strips_[i] = Picture(CardArtPath(kStrips[i]));
        }
        back_ = Picture(CardArtPath(CardArt::Back));
    }

    // The picture a card shows, standard density, with alpha.
    QImage CardPicture(const tessary::CardPicture& picture) const {
        QImage image =
            picture.Back ? back_
                         : strips_[Strip(picture.Code.view())].copy(
                               (std::clamp(Rank(picture.Code.view()), 1, 13) - 1) * kCardPixelWidth,
                               0, kCardPixelWidth, kCardPixelHeight);
        if (picture.Inverted) image.invertPixels(QImage::InvertRgb);
        return image;
    }

    // The cards covering (x, y) over the green, or nothing where no card
    // covers it. Only the pixels where something lies beneath a card's
    // corner are worked out from below: the hand spot and the status lines
    // beneath the cards count as the green (callers leave those places out).
    std::optional<Pixel> At(int x, int y) const {
        double r = 0, g = 128, b = 0;
        bool covered = false;
        bool blended = false;
        for (const int16_t slot : model_.StackingOrder()) {
            const Sprite& sprite = model_.Sprites()[static_cast<std::size_t>(slot)];
            if (!sprite.Shown) continue;
            const PixelRect place = model_.SpritePixels(slot);
            if (x < place.X || y < place.Y || x >= place.X + place.Width ||
                y >= place.Y + place.Height) {
                continue;
            }
            covered = true;
            const QRgb p = Pictures(sprite.Picture).pixel(x - place.X, y - place.Y);
            const double a = qAlpha(p) / 255.0;
            if (qAlpha(p) != 0 && qAlpha(p) != 255) blended = true;
            r = qRed(p) * a + r * (1 - a);
            g = qGreen(p) * a + g * (1 - a);
            b = qBlue(p) * a + b * (1 - a);
        }
        if (!covered) return std::nullopt;
        return Pixel{qRgb(static_cast<int>(std::lround(r)), static_cast<int>(std::lround(g)),
                          static_cast<int>(std::lround(b))),
                     blended};
    }

    // Whether a rendered colour is what At() says: exactly, or within the
    // rounding of blending where a card's edge is partly transparent.
    static bool Matches(QRgb shown, const Pixel& want) {
        const int tolerance = want.Blended ? 2 : 0;
        return std::abs(qRed(shown) - qRed(want.Colour)) <= tolerance &&
               std::abs(qGreen(shown) - qGreen(want.Colour)) <= tolerance &&
               std::abs(qBlue(shown) - qBlue(want.Colour)) <= tolerance;
    }

  private:
    static constexpr std::array kStrips = {CardArt::Spades, CardArt::Hearts, CardArt::Clubs,
                                           CardArt::Diamonds};
    static std::size_t Strip(std::string_view code) {
        const CardArt strip = SuitStripFor(code.empty() ? '\0' : code.front());
        return static_cast<std::size_t>(std::find(kStrips.begin(), kStrips.end(), strip) -
                                        kStrips.begin());
    }
    static QImage Picture(const QString& path) {
        return QImage(path).convertToFormat(QImage::Format_ARGB32);
    }
    // One picture per distinct card picture, made when first asked for.
    const QImage& Pictures(const tessary::CardPicture& picture) const {
        const int key = picture.Back ? 52
                                     : (static_cast<int>(Strip(picture.Code.view())) * 13 +
                                        std::clamp(Rank(picture.Code.view()), 1, 13) - 1);
        QImage& cached = cache_[static_cast<std::size_t>(key)][picture.Inverted ? 1 : 0];
        if (cached.isNull()) cached = CardPicture(picture);
        return cached;
    }

    const TableModel& model_;
    std::array<QImage, 4> strips_;
    QImage back_;
    mutable std::array<std::array<QImage, 2>, 53> cache_;
};

}  // namespace tessary::testing
