#pragma once

// Desktops as players set them up: a dark palette, a larger font; and the
// contrast of text as it is drawn, read off a rendered picture.

#include <QColor>
#include <QImage>
#include <QPalette>
#include <QRect>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <utility>

namespace tessary::testing {

// The palette of a dark desktop: qt6ct's "darker" scheme, role by role in
// the order QPalette numbers its roles (WindowText to PlaceholderText).
inline QPalette DarkDesktopPalette() {
    static constexpr std::array<std::pair<QPalette::ColorRole, QRgb>, 21> kRoles{{
        {QPalette::WindowText, 0xffffffff},
        {QPalette::Button, 0xff424245},
        {QPalette::Light, 0xff979797},
        {QPalette::Midlight, 0xff5e5c5b},
        {QPalette::Dark, 0xff302f2e},
        {QPalette::Mid, 0xff4a4947},
        {QPalette::Text, 0xffffffff},
        {QPalette::BrightText, 0xffffffff},
        {QPalette::ButtonText, 0xffffffff},
        {QPalette::Base, 0xff3d3d3d},
        {QPalette::Window, 0xff222020},
        {QPalette::Shadow, 0xffe7e4e0},
        {QPalette::Highlight, 0xff12608a},
        {QPalette::HighlightedText, 0xfff9f9f9},
        {QPalette::Link, 0xff0986d3},
        {QPalette::LinkVisited, 0xffa70b06},
        {QPalette::AlternateBase, 0xff5c5b5a},
        {QPalette::NoRole, 0xffffffff},
        {QPalette::ToolTipBase, 0xff3f3f36},
        {QPalette::ToolTipText, 0xffffffff},
        {QPalette::PlaceholderText, 0x80ffffff},
    }};
    QPalette palette;
    for (const auto& [role, rgba] : kRoles) {
        palette.setColor(role, QColor::fromRgba(rgba));
    }
    // Disabled text is grey, as in the scheme.
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    }
    return palette;
}

// The relative luminance of a colour, as the contrast rules of the web's
// accessibility guidelines define it.
inline double RelativeLuminance(QColor colour) {
    auto channel = [](double value) {
        value /= 255.0;
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) +
           0.0722 * channel(colour.blue());
}

// From 1 (the same) to 21 (black on white); 4.5 is the least for text.
inline double ContrastRatio(QColor a, QColor b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

inline constexpr double kLeastTextContrast = 4.5;

// Text as drawn in a place of a picture: the background is the place's
// most frequent colour, the ink the colour that stands out most from it
// (the core of the glyphs' strokes; their smoothed edges lie in between).
struct InkOnPicture {
    QColor Background;
    QColor Ink;
    double Contrast = 1;
};

// textColour: the colour the text is meant to be drawn in. Small text is
// smoothed so much that no pixel of it may reach that colour; where the ink
// comes within smoothing distance of it, that colour is the ink.
inline InkOnPicture MeasureInk(const QImage& picture, const QRect& place,
                               const QColor& textColour = QColor()) {
    const QRect inside = place & picture.rect();
    std::map<QRgb, int> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            ++counts[picture.pixel(x, y) | 0xff000000];
        }
    }
    InkOnPicture found;
    if (counts.empty()) return found;
    const auto background =
        std::max_element(counts.begin(), counts.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    found.Background = QColor::fromRgb(background->first);
    found.Ink = found.Background;
    for (const auto& [rgb, count] : counts) {
        const double contrast = ContrastRatio(found.Background, QColor::fromRgb(rgb));
        if (contrast > found.Contrast) {
            found.Contrast = contrast;
            found.Ink = QColor::fromRgb(rgb);
        }
    }
    constexpr int kSmoothing = 32;
    if (textColour.isValid() && std::abs(found.Ink.red() - textColour.red()) <= kSmoothing &&
        std::abs(found.Ink.green() - textColour.green()) <= kSmoothing &&
        std::abs(found.Ink.blue() - textColour.blue()) <= kSmoothing) {
        found.Ink = textColour;
        found.Contrast = ContrastRatio(found.Background, textColour);
    }
    return found;
}

}  // namespace tessary::testing
