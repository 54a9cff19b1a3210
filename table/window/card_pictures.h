#pragma once

#include <QFont>
#include <QPixmap>
#include <QRect>
#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "assets/card_art.h"
#include "table/model/table_model.h"

namespace tessary {

// A picture to copy onto a card-sized place: a whole pixmap or a rectangle
// of one, in the pixmap's own (device) pixels. A pixmap for a denser screen
// carries its device pixel ratio.
struct PictureCut {
    const QPixmap* Source = nullptr;
    QRect Rect;
};

// The card artwork for the screen's pixel density (device pixels per logical
// pixel). At 1 it is taken once from raw pixels in the program's resources.
// For a denser screen each picture is taken when it is first shown: decoded
// from the pictures drawn beforehand for the common densities, or drawn
// here for any other. One denser set is kept at a time: moving to a screen
// of another density, or back to a standard one, lets the old one go.
// The inverted copy a picked card shows is made once, the first time that
// picture is picked, so painting never inverts anything and start-up does
// not pay for pictures no one has picked yet. Faces and back are transparent
// outside their rounded corners, in the inverted copy too.
class CardPictures {
  public:
    CardPictures();
    ~CardPictures();
    CardPictures(const CardPictures&) = delete;
    CardPictures& operator=(const CardPictures&) = delete;

    // The face of a card code: its suit (spades for an unknown suit) and
    // rank (clamped to 1..13).
    PictureCut Face(std::string_view code, bool inverted, qreal ratio = 1.0) const;
    PictureCut Back(bool inverted, qreal ratio = 1.0) const;
    // The marker of the empty hand spot; no picture for Marker::None.
    PictureCut MarkerPicture(Marker marker, qreal ratio = 1.0) const;

    bool Loaded() const { return loaded_; }

  private:
    struct Pair {
        mutable QPixmap Normal;
        mutable QPixmap Inverted;  // made on first use
        const QPixmap& Get(bool inverted) const;
    };
    class DenseSet;
    // The pictures for a denser screen of ratio, or none for the standard one.
    const DenseSet* DenseFor(qreal ratio) const;

    std::array<Pair, 4> strips_;  // spades, hearts, clubs, diamonds
    Pair back_;
    QPixmap next_;
    QPixmap end_;
    bool loaded_ = true;
    mutable std::unique_ptr<DenseSet> dense_;
};

}  // namespace tessary
