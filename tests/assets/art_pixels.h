/*
 * Small pixel helpers for the art tests: colour predicates that each classify one QRgb, and two
 * scanners that apply any such predicate over an inclusive rectangle of an image, one counting the
 * matches and one growing the rectangle that holds them. The predicates are loose bands, so a
 * pixel may match none of them.
 */
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <functional>

namespace tessary::test {

inline const QColor kTableGreen(0, 128, 0);

inline bool IsTableGreen(QRgb p) {
    // QColor(QRgb) ignores the alpha, so only red, green and blue are compared, and they must
    // equal the table green exactly.
    return QColor(p) == kTableGreen;
}
inline bool IsDark(QRgb p) {
    return qRed(p) < 70 && qGreen(p) < 70 && qBlue(p) < 70;
}
inline bool IsWhite(QRgb p) {
    return qRed(p) > 245 && qGreen(p) > 245 && qBlue(p) > 245;
}
inline bool IsRed(QRgb p) {
    return qRed(p) > 170 && qGreen(p) < 80 && qBlue(p) < 80;
}

// How many pixels of area satisfy test.
inline int CountPixels(const QImage& image, const QRect& area,
                       const std::function<bool(QRgb)>& test) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (test(image.pixel(x, y))) ++count;
        }
    }
    return count;
}

// The smallest rectangle holding every pixel of area that satisfies test.
inline QRect BoundingBox(const QImage& image, const QRect& area,
                         const std::function<bool(QRgb)>& test) {
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // Uniting an empty QRect with the first match gives that one pixel; if nothing
            // matches, an empty rectangle is returned.
            if (test(image.pixel(x, y))) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

}  // namespace tessary::test
