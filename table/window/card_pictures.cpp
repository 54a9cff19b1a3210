/*
 * Serves card artwork as pixmap cuts for a screen density. At ratio 1 the constructor loads the
 * four suit strips, the back and the two markers once, and a face is a card-sized rectangle cut
 * from its strip. Any other ratio goes through DenseFor, which keeps one DenseSet of whole
 * per-picture pixmaps, filled by index on first request and replaced when the ratio changes. Pair
 * caches each inverted copy beside its normal one.
 */
#include "table/window/card_pictures.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <optional>

#include "art/serif_text.h"
#include "art/table_art.h"
#include "engine/card.h"

namespace tessary {

namespace {

// Maps strip art to its slot in strips_ and its block of dense indices; spades and any other value
// fall to 0.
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

// A picture in the format it paints fastest in: opaque ones as RGB32, the
// others with their alpha premultiplied.
QPixmap ForPainting(QImage image) {
    const QImage::Format format =
        image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    if (image.format() != format) image = image.convertToFormat(format);
    return QPixmap::fromImage(image);
}

QPixmap Standard(CardArt art, bool* ok) {
    const QImage image = LoadCardArt(art);
    // A missing resource only clears ok; construction goes on with an empty pixmap and Loaded()
    // reports the failure.
    if (image.isNull()) *ok = false;
    return ForPainting(image);
}

// Each colour channel c becomes 255 - c, as the screen inversion of a
// picked card does; transparency is kept, so only the card's own shape
// turns.
QPixmap Inverted(const QPixmap& normal) {
    QImage image = normal.toImage();
    image.invertPixels(QImage::InvertRgb);
    QPixmap inverted = QPixmap::fromImage(image);
    inverted.setDevicePixelRatio(normal.devicePixelRatio());
    return inverted;
}

// The density in hundredths when pictures were drawn beforehand for it.
std::optional<int> ShippedDensity(qreal ratio) {
    for (const int hundredths : cardart::kShippedDensities) {
        // A ratio of 1.5 gives 150 and matches a shipped 150; 1.499 gives 149.9, which is 0.1 off
        // and matches none.
        if (std::abs(ratio * 100 - hundredths) < 0.05) return hundredths;
    }
    return std::nullopt;
}

bool IsStandard(qreal ratio) {
    return std::abs(ratio - 1.0) < 0.0005;
}

// Where the names of the denser pictures stand in TablePictureNames().
constexpr int kBackIndex = 52;
constexpr int kNextIndex = 53;
constexpr int kEndIndex = 54;
// Entries in a DenseSet: the faces below kBackIndex, then the back and the two markers.
constexpr int kDensePictures = 55;

}  // namespace

// The pictures of one denser screen, each taken on first use.
class CardPictures::DenseSet {
  public:
    explicit DenseSet(qreal ratio)
        : ratio_(ratio), shipped_(ShippedDensity(ratio)), names_(cardart::TablePictureNames()) {}

    qreal Ratio() const { return ratio_; }

    const Pair& Picture(int index) const {
        const Pair& pair = pictures_[static_cast<std::size_t>(index)];
        // Normal is mutable, so a const lookup fills the slot on first request; a null take is
        // tried again next time.
        if (pair.Normal.isNull()) pair.Normal = Take(names_.value(index));
        return pair;
    }

  private:
    QPixmap Take(const QString& name) const {
        QImage image;
        // Pictures drawn beforehand are tried only for a shipped density; failing that, the
        // picture is drawn at this ratio's resolution.
        if (shipped_) image = LoadDensityPicture(*shipped_, name);
        if (image.isNull()) {
            if (!serif_) serif_ = cardart::InstalledSerifFont();
            image = cardart::DrawTablePicture(name, *serif_, cardart::ResolutionFor(ratio_));
        }
        image.setDevicePixelRatio(ratio_);
        return ForPainting(image);
    }

    qreal ratio_;
    std::optional<int> shipped_;
    QStringList names_;
    mutable std::optional<QFont> serif_;
    std::array<Pair, kDensePictures> pictures_;
};

CardPictures::CardPictures() {
    bool ok = true;
    const std::array<CardArt, 4> strips{CardArt::Spades, CardArt::Hearts, CardArt::Clubs,
                                        CardArt::Diamonds};
    for (CardArt strip : strips) strips_[StripIndex(strip)].Normal = Standard(strip, &ok);
    back_.Normal = Standard(CardArt::Back, &ok);
    next_ = Standard(CardArt::Next, &ok);
    end_ = Standard(CardArt::End, &ok);
    loaded_ = ok;
}

CardPictures::~CardPictures() = default;

const QPixmap& CardPictures::Pair::Get(bool inverted) const {
    if (!inverted) return Normal;
    // Made on the first inverted request only; a null normal picture leaves Inverted null.
    if (Inverted.isNull() && !Normal.isNull()) Inverted = tessary::Inverted(Normal);
    return Inverted;
}

const CardPictures::DenseSet* CardPictures::DenseFor(qreal ratio) const {
    if (IsStandard(ratio)) {
        dense_.reset();  // back on a standard screen: let the denser set go
        return nullptr;
    }
    // A kept set whose ratio differs by 0.0005 or more, such as 2.0 when 1.5 is asked, is replaced
    // whole.
    if (!dense_ || std::abs(dense_->Ratio() - ratio) >= 0.0005) {
        dense_ = std::make_unique<DenseSet>(ratio);
    }
    return dense_.get();
}

PictureCut CardPictures::Face(std::string_view code, bool inverted, qreal ratio) const {
    const char suit = code.empty() ? '\0' : code.front();
    const int strip = StripIndex(SuitStripFor(suit));
    const int rank = std::clamp(Rank(code), 1, kStripRanks);
    if (const DenseSet* dense = DenseFor(ratio)) {
        // With 13 ranks, hearts (strip 1) rank 5 is index 1 * 13 + 4 = 17.
        const QPixmap& picture = dense->Picture(strip * kStripRanks + rank - 1).Get(inverted);
        return {&picture, picture.rect()};
    }
    // At standard density a face is a window into its suit strip: rank 3 starts at x = 2 *
    // kCardPixelWidth.
    return {&strips_[static_cast<std::size_t>(strip)].Get(inverted),
            CardRect().translated((rank - 1) * kCardPixelWidth, 0)};
}

PictureCut CardPictures::Back(bool inverted, qreal ratio) const {
    if (const DenseSet* dense = DenseFor(ratio)) {
        const QPixmap& picture = dense->Picture(kBackIndex).Get(inverted);
        return {&picture, picture.rect()};
    }
    return {&back_.Get(inverted), CardRect()};
}

PictureCut CardPictures::MarkerPicture(Marker marker, qreal ratio) const {
    if (marker == Marker::None) return {};
    if (const DenseSet* dense = DenseFor(ratio)) {
        const QPixmap& picture =
            dense->Picture(marker == Marker::NextPass ? kNextIndex : kEndIndex).Normal;
        return {&picture, picture.rect()};
    }
    const QPixmap& picture = marker == Marker::NextPass ? next_ : end_;
    return {&picture, picture.rect()};
}

}  // namespace tessary
