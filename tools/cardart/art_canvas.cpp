/*
 * Renders a picture smoothly by drawing it at kSupersample times the wanted size and averaging it
 * down. The drawing goes onto a transparent premultiplied image, with the painter scaled so the
 * caller's coordinates are output pixels. Downsample then takes the rounded mean of each block,
 * and the result is converted to plain ARGB32.
 */
#include "art_canvas.h"

#include <array>

namespace tessary::cardart {

namespace {

// Box filter on premultiplied pixels: each output pixel is the rounded mean of
// its kSupersample x kSupersample block.
QImage Downsample(const QImage& big, QSize size) {
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    // 16 source pixels per output pixel at the current kSupersample of 4.
    constexpr int kCount = kSupersample * kSupersample;
    for (int y = 0; y < size.height(); ++y) {
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            std::array<int, 4> sum{};
            for (int dy = 0; dy < kSupersample; ++dy) {
                const auto* src =
                    reinterpret_cast<const QRgb*>(big.constScanLine(y * kSupersample + dy));
                for (int dx = 0; dx < kSupersample; ++dx) {
                    const QRgb p = src[x * kSupersample + dx];
                    sum[0] += qRed(p);
                    sum[1] += qGreen(p);
                    sum[2] += qBlue(p);
                    sum[3] += qAlpha(p);
                }
            }
            // Adding half the count rounds to nearest: with 16 samples, a sum of 24 gives (24 + 8)
            // / 16 = 2.
            const auto mean = [](int s) { return (s + kCount / 2) / kCount; };
            dst[x] = qRgba(mean(sum[0]), mean(sum[1]), mean(sum[2]), mean(sum[3]));
        }
    }
    return out;
}

}  // namespace

QImage RenderSupersampled(QSize size, const std::function<void(QPainter&)>& draw) {
    QImage big(size * kSupersample, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    {
        QPainter painter(&big);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(kSupersample, kSupersample);
        draw(painter);
    }
    // Averaging premultiplied values keeps transparent pixels from tinting the edges; the final
    // conversion undoes the premultiplication.
    return Downsample(big, size).convertToFormat(QImage::Format_ARGB32);
}

}  // namespace tessary::cardart
