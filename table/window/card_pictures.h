#pragma once

#include <QPixmap>
#include <QRect>
#include <array>
#include <string_view>

#include "card_art.h"
#include "engine/table_ops.h"

namespace tessary {

// A picture to copy onto a card-sized place: a whole pixmap or a rectangle
// of one.
struct PictureCut {
    const QPixmap* Source = nullptr;
    QRect Rect;
};

// The card artwork, taken once from the program's resources. The inverted
// copy a picked card shows is made once, the first time a picture of that
// strip is picked, so painting never inverts anything and start-up does not
// pay for pictures no one has picked yet.
class CardPictures {
  public:
    CardPictures();

    // The face of a card code: its suit strip (spades for an unknown suit)
    // and the column of its rank.
    PictureCut Face(std::string_view code, bool inverted) const;
    PictureCut Back(bool inverted) const;
    // The marker of the empty hand spot; no picture for Marker::None.
    PictureCut MarkerPicture(Marker marker) const;

    bool Loaded() const { return loaded_; }

  private:
    struct Pair {
        QPixmap Normal;
        mutable QPixmap Inverted;  // made on first use
        const QPixmap& Get(bool inverted) const;
    };
    static Pair Load(CardArt art, bool* ok);

    std::array<Pair, 4> strips_;  // spades, hearts, clubs, diamonds
    Pair back_;
    QPixmap next_;
    QPixmap end_;
    bool loaded_ = true;
};

}  // namespace tessary
