/*
 * Makes the fonts the table draws with: status lines in a regular gothic face, messages in a bold
 * italic mincho face. Substitutes are registered for the Japanese face names and their Latin
 * spellings. StatusFontFor fits a status line into its box by lowering the font's stretch,
 * measuring the text again after each step.
 */
#include "table/window/table_fonts.h"

#include <QFontMetricsF>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace tessary {

namespace {
constexpr const char* kGothicSubstitute = "IPAGothic";
constexpr const char* kMinchoSubstitute = "IPAMincho";
constexpr double kStatusPoints = 9.75;
// A status line is never condensed further than this (per cent).
constexpr int kLeastStatusStretch = 50;
}  // namespace

void InstallTableFontSubstitutes() {
    static const std::array<std::pair<const char*, const char*>, 4> kMap{{
        {kGothicFamily, kGothicSubstitute},
        {"MS Gothic", kGothicSubstitute},
        {kMinchoFamily, kMinchoSubstitute},
        {"MS Mincho", kMinchoSubstitute},
    }};
    for (const auto& [family, substitute] : kMap) {
        QFont::insertSubstitution(QString::fromUtf8(family), QString::fromUtf8(substitute));
    }
}

QFont StatusFont() {
    QFont font(QString::fromUtf8(kGothicFamily));
    font.setPointSizeF(kStatusPoints);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

QFont StatusFontFor(const QString& text, int width) {
    QFont font = StatusFont();
    // Example: a box 100 pixels wide leaves 94; text measuring 120 starts at stretch floor(100 ×
    // 94 / 120) = 78.
    const double room = width - 2 * kStatusTextInset;
    const double wanted = QFontMetricsF(font).horizontalAdvance(text);
    // Text that fits already, or measures nothing, keeps the regular font with its stretch
    // untouched.
    if (wanted <= room || wanted <= 0) return font;
    // Glyphs do not always narrow in proportion: narrow further until the
    // text fits.
    int stretch = std::max(kLeastStatusStretch, static_cast<int>(std::floor(100 * room / wanted)));
    for (;;) {
        font.setStretch(stretch);
        // At the floor the font is returned even if the text still overflows, so the loop always
        // ends.
        if (stretch == kLeastStatusStretch || QFontMetricsF(font).horizontalAdvance(text) <= room) {
            return font;
        }
        --stretch;
    }
}

QFont MessageFont(int pointSize) {
    QFont font(QString::fromUtf8(kMinchoFamily));
    font.setPointSize(pointSize);
    font.setBold(true);
    font.setItalic(true);
    return font;
}

}  // namespace tessary
