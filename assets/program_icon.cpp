/*
 * Loads the program's icon from its built-in pictures and gathers them into QIcons, one pixmap per
 * size. A compile-time check ties the window icon sizes to the sizes the icon is drawn at.
 */
#include "assets/program_icon.h"

#include <QPixmap>

#include "art/program_icon.h"
#include "assets/raw_image.h"

namespace tessary {

QString ProgramIconPath(int size) {
    return QStringLiteral(":/assets/icons/tessary-%1.png").arg(size);
}

QImage LoadProgramIcon(int size) {
    return RawOrDecoded(ProgramIconPath(size));
}

namespace {

constexpr bool IsDrawnSize(int size) {
    for (const int drawn : cardart::kIconSizes) {
        if (drawn == size) return true;
    }
    return false;
}
constexpr bool AllDrawn() {
    for (const int size : kWindowIconSizes) {
        if (!IsDrawnSize(size)) return false;
    }
    return true;
}
// Fails the build when kWindowIconSizes holds a size missing from cardart::kIconSizes, for which
// no icon is drawn.
static_assert(AllDrawn(), "a window icon size must be one the icon is drawn at");

template <std::size_t N>
QIcon IconOfSizes(const std::array<int, N>& sizes) {
    QIcon icon;
    for (const int size : sizes) {
        const QImage picture = LoadProgramIcon(size);
        // A size whose picture does not load is left out instead of adding an empty pixmap. When
        // none loads, the icon stays null.
        if (!picture.isNull()) icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}

}  // namespace

QIcon ProgramIcon() {
    return IconOfSizes(cardart::kIconSizes);
}

QIcon WindowIcon() {
    return IconOfSizes(kWindowIconSizes);
}

}  // namespace tessary
