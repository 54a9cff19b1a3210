#pragma once

#include <QPixmap>
#include <QRect>
#include <array>
#include <string_view>

#include "engine/table_ops.h"

namespace tessary {

// A picture to copy onto a card-sized place: a whole pixmap or a rectangle
// of one.
struct PictureCut {
    const QPixmap* Source = nullptr;
    QRect Rect;
};

// The card artwork, loaded once from the program's resources, with the
// inverted copies a picked card shows made once up front, so painting never
// has to invert anything.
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
        QPixmap Inverted;
    };
    static Pair Load(const QString& path, bool* ok);

    std::array<Pair, 4> strips_;  // spades, hearts, clubs, diamonds
    Pair back_;
    QPixmap next_;
    QPixmap end_;
    bool loaded_ = true;
};

}  // namespace tessary
