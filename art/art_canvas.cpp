/*
 * Draws card art at a multiple of the device resolution and shrinks it back with a box filter, for
 * smoother edges. ResolutionFor picks the multiple from the device pixel ratio, and DeviceSize
 * gives the pixel size. RenderSupersampled paints through a scaled painter, then averages each
 * block.
 */
#include "art/art_canvas.h"

#include <array>
#include <cmath>

namespace tessary::cardart {

namespace {

// Box filter on premultiplied pixels: each output pixel is the rounded mean of
// its factor x factor block.
QImage Downsample(const QImage& big, QSize size, int factor) {
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    const int count = factor * factor;
    for (int y = 0; y < size.height(); ++y) {
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            std::array<int, 4> sum{};
            for (int dy = 0; dy < factor; ++dy) {
                const auto* src = reinterpret_cast<const QRgb*>(big.constScanLine(y * factor + dy));
                for (int dx = 0; dx < factor; ++dx) {
                    const QRgb p = src[x * factor + dx];
                    sum[0] += qRed(p);
                    sum[1] += qGreen(p);
                    sum[2] += qBlue(p);
                    sum[3] += qAlpha(p);
                }
            }
            // Rounded division: with factor 2 (count 4), a sum of 5 gives (5 + 2) / 4 = 1 and a
            // sum of 6 gives 2.
            const auto mean = [count](int s) { return (s + count / 2) / count; };
            dst[x] = qRgba(mean(sum[0]), mean(sum[1]), mean(sum[2]), mean(sum[3]));
        }
    }
    return out;
}

}  // namespace

Resolution ResolutionFor(qreal ratio) {
    // The tiny subtraction keeps a quotient that floating error puts a hair above a whole number
    // from rounding up to the next one. The result is never below 1.
    const int samples = static_cast<int>(std::ceil(kSupersample / ratio - 1e-9));
    return {ratio, std::max(1, samples)};
}

QSize DeviceSize(QSize logical, qreal ratio) {
    return {std::max(1, static_cast<int>(std::lround(logical.width() * ratio))),
            std::max(1, static_cast<int>(std::lround(logical.height() * ratio)))};
}

QImage RenderSupersampled(QSize logical, Resolution resolution,
                          const std::function<void(QPainter&)>& draw) {
    const QSize device = DeviceSize(logical, resolution.ratio);
    const int factor = resolution.supersample;
    QImage big(device * factor, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    {
        QPainter painter(&big);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(qreal(device.width() * factor) / logical.width(),
                      qreal(device.height() * factor) / logical.height());
        draw(painter);
    }
    QImage picture = factor == 1 ? big : Downsample(big, device, factor);
    picture.setDevicePixelRatio(resolution.ratio);
    return picture;
}

}  // namespace tessary::cardart
