#include "table/window/table_fonts.h"

#include <QString>
#include <array>
#include <utility>

namespace tessary {

namespace {
constexpr const char* kGothicSubstitute = "IPAGothic";
constexpr const char* kMinchoSubstitute = "IPAMincho";
constexpr double kStatusPoints = 9.75;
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

QFont MessageFont(int pointSize) {
    QFont font(QString::fromUtf8(kMinchoFamily));
    font.setPointSize(pointSize);
    font.setBold(true);
    font.setItalic(true);
    return font;
}

}  // namespace tessary
