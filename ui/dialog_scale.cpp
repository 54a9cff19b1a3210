/*
 * Scales twip layouts by how much taller the dialog font is than the same font at 12 pixels, never
 * below 1, and converts lengths, sizes and rectangles to pixels at that scale.
 */
#include "ui/dialog_scale.h"

#include <QFont>
#include <QFontMetricsF>
#include <algorithm>

#include "base/twips.h"

namespace tessary {

namespace {
// The design font: 9 points at 96 dots per inch.
constexpr int kDesignPixelSize = 12;
}  // namespace

double DialogScale(const QFont& font) {
    QFont design(font);
    design.setPixelSize(kDesignPixelSize);
    const double designHeight = QFontMetricsF(design).height();
    // A font with no measurable height at the design size keeps scale 1 instead of dividing by
    // zero.
    if (designHeight <= 0) return 1.0;
    return std::max(1.0, QFontMetricsF(font).height() / designHeight);
}

// A scale below 1 is raised to 1.
DialogUnits::DialogUnits(double scale) : scale_(std::max(1.0, scale)) {}

int DialogUnits::Pixels(double twips) const {
    return TwipsToPixels(twips * scale_);
}

QSize DialogUnits::Size(int width, int height) const {
    return {Pixels(width), Pixels(height)};
}

QRect DialogUnits::Rect(int left, int top, int width, int height) const {
    return {Pixels(left), Pixels(top), Pixels(width), Pixels(height)};
}

}  // namespace tessary
