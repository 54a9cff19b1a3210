#pragma once

// What the real program shows on the screen, read back from screenshots:
// where the table puts cards for the client area the window got, and which
// card face a place shows.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <array>
#include <optional>

#include "table/model/layout.h"
#include "table/model/table_model.h"
#include "tests/support/built_in_art.h"

namespace tessary::e2e {

// Where the table shows things, in screen pixels, for the window's client
// area as the program got it.
class ScreenTable {
  public:
    ScreenTable(QRect window, int clientTop)
        : client_(window.left(), clientTop),
          geometry_(ComputeGeometry(window.width() * kTwipsPerPixel,
                                    (window.bottom() + 1 - clientTop) * kTwipsPerPixel)) {}

    QRect Card(TwipPoint p) const {
        const PixelRect r =
            TableModel::ToPixels(p.Left, p.Top, measure::kCardWidth, measure::kCardHeight);
        return {client_ + QPoint(r.X, r.Y), QSize(r.Width, r.Height)};
    }
    QRect Field(int slot) const { return Card(FieldPlace(geometry_, slot)); }
    QRect HandTop() const { return Card(HandStackPlaceFrom(HandSpotPlace(geometry_), 0)); }
    QRect CurrentCard() const {
        const TwipPoint spot = HandSpotPlace(geometry_);
        return Card({spot.Left + measure::kCardWidth + 300, spot.Top});
    }

    int ClientTop() const { return client_.y(); }

  private:
    QPoint client_;
    TableGeometry geometry_;
};

using test::Art;

// The same colours at every pixel where b is opaque: outside its rounded
// corners a card's picture shows whatever lies beneath it.
inline bool SamePixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull()) return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb want = b.pixel(x, y);
            if (qAlpha(want) == 255 && (a.pixel(x, y) | 0xff000000) != want) return false;
        }
    }
    return true;
}

inline const std::array<QImage, 4>& Strips() {
    static const std::array<QImage, 4> strips{Art("spades"), Art("hearts"), Art("clubs"),
                                              Art("diamonds")};
    return strips;
}

// The picture of a face numbered as FaceAt numbers them.
inline QImage FacePicture(int face) {
    return Strips()[static_cast<std::size_t>((face - 1) / 13)].copy((face - 1) % 13 * 66, 0, 66,
                                                                    101);
}

// The card face shown at the rectangle: 0 for none, else a number that
// tells the 52 faces apart.
inline int FaceAt(const QImage& shot, const QRect& at) {
    const std::array<QImage, 4>& strips = Strips();
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 0; rank < 13; ++rank) {
            if (SamePixels(shot.copy(at), strips[suit].copy(rank * 66, 0, 66, 101))) {
                return suit * 13 + rank + 1;
            }
        }
    }
    return 0;
}

// Colours inverted, transparency kept: a picked card.
inline QImage Inverted(QImage image) {
    image.invertPixels(QImage::InvertRgb);
    return image;
}

// The table of the window in the screenshot: the client area starts below
// the menu bar, at the first row of table green. Empty before the first
// paint.
inline std::optional<ScreenTable> FindTable(const QImage& shot, QRect window) {
    if (shot.isNull()) return std::nullopt;
    for (int y = window.top(); y < window.bottom(); ++y) {
        if ((shot.pixel(window.left() + 2, y) | 0xff000000) == qRgb(0, 128, 0)) {
            return ScreenTable(window, y);
        }
    }
    return std::nullopt;
}

}  // namespace tessary::e2e
