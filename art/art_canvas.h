#pragma once

#include <QImage>
#include <QPainter>
#include <QSize>

#include <functional>

namespace tessary::cardart {

// The committed pictures are drawn at this many times their final size and
// then averaged down, so thin lines and small shapes come out smooth and the
// same on every run.
inline constexpr int kSupersample = 4;

// How a picture is drawn: for how many device pixels per logical pixel, and
// how many samples per device pixel along each side.
struct Resolution {
    qreal ratio = 1.0;
    int supersample = kSupersample;
};

// For a screen of ratio device pixels per logical pixel: as many samples per
// logical pixel as the committed pictures have, or a few more.
Resolution ResolutionFor(qreal ratio);

// The size in device pixels of a picture of logical size at ratio: each side
// rounded to whole pixels.
QSize DeviceSize(QSize logical, qreal ratio);

// Calls draw with a painter whose coordinates are logical pixels of a picture
// of logical size, stretched to fill its whole DeviceSize (so a card's edges
// stay on the picture's edges at every ratio), and returns the averaged
// picture, premultiplied, its device pixel ratio set to resolution.ratio.
QImage RenderSupersampled(QSize logical, Resolution resolution,
                          const std::function<void(QPainter&)>& draw);

// The same at ratio 1 with kSupersample: the committed pictures.
inline QImage RenderSupersampled(QSize size, const std::function<void(QPainter&)>& draw) {
    return RenderSupersampled(size, Resolution{}, draw);
}

}  // namespace tessary::cardart
