/*
 * Finds the serif face the lettering is made from and turns text into outlines fitted to a box.
 * LoadSerifFont registers a font file from a fixed list of paths; InstalledSerifFont asks the
 * system for the family by name first, then tries LoadSerifFont, then a generic serif face. Fonts
 * from either function pass through ForOutlines, so FittedText gets large unhinted outlines from
 * them.
 */
#include "art/serif_text.h"

#include <QFontDatabase>
#include <QStringList>
#include <QTransform>

#include <array>

namespace tessary::cardart {

namespace {

// A large unhinted size: only the outlines are used, scaled down later.
QFont ForOutlines(QFont font) {
    font.setPixelSize(200);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return font;
}

}  // namespace

std::optional<QFont> LoadSerifFont() {
    // Debian's fonts-ipafont-mincho; the second path is the alternative link.
    constexpr std::array kCandidates = {
        "/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf",
        "/usr/share/fonts/truetype/fonts-japanese-mincho.ttf",
    };
    for (const char* path : kCandidates) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(path));
        // A path that is absent or not a font gives a negative id, and the next path is tried.
        if (id < 0) continue;
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty()) continue;
        // Only the file's first family is used.
        return ForOutlines(QFont(families.front()));
    }
    return std::nullopt;
}

QFont InstalledSerifFont() {
    // Asking the system by name is far quicker than registering the file.
    const QString family = QStringLiteral("IPAMincho");
    if (QFontDatabase::hasFamily(family)) return ForOutlines(QFont(family));
    if (std::optional<QFont> font = LoadSerifFont()) return *font;
    QFont serif;
    serif.setStyleHint(QFont::Serif);
    serif.setFamily(QStringLiteral("serif"));
    return ForOutlines(serif);
}

QPainterPath FittedText(const QString& text, const QFont& font, const QRectF& box) {
    QPainterPath raw;
    raw.addText(0, 0, font, text);
    const QRectF ink = raw.boundingRect();
    // Empty text, or blanks only, has no ink: the path is returned unscaled, which also avoids
    // dividing by a zero height.
    if (ink.isEmpty()) return raw;
    const qreal scale = box.height() / ink.height();
    // The width scale never exceeds the height scale, so text is narrowed and never widened. For
    // example, ink 100 x 50 in a 60 x 20 box gives 0.4 for both, but in a 30 x 20 box sx becomes
    // 0.3.
    const qreal sx = std::min(scale, box.width() / ink.width());
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.scale(sx, scale);
    // The steps apply in reverse order: the ink's centre moves to the origin, is scaled there,
    // then moves to the box's centre.
    t.translate(-ink.center().x(), -ink.center().y());
    return t.map(raw);
}

}  // namespace tessary::cardart
