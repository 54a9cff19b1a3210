#pragma once

// What a window offers the window manager as its icon, read back with xprop.

#include <QImage>
#include <QString>
#include <cstdlib>
#include <vector>

#include "tests/support/x_session.h"

namespace tessary::e2e {

// The pictures a window offers as its icon (_NET_WM_ICON: width, height and
// unpremultiplied ARGB pixels, picture after picture), in the order given.
inline std::vector<QImage> OfferedIcons(const Desktop& desk, const QString& id) {
    const QString text = RunTool("xprop",
                                 {"-len", "4000000", "-id", id, "-notype", "-f", "_NET_WM_ICON",
                                  "32c", "_NET_WM_ICON"},
                                 desk.Env())
                             .Out;
    std::vector<QImage> icons;
    const qsizetype equals = text.indexOf('=');
    if (equals < 0) return icons;
    std::vector<quint32> values;
    for (const QString& part : text.mid(equals + 1).split(',')) {
        values.push_back(part.trimmed().toUInt());
    }
    for (std::size_t at = 0; at + 2 <= values.size();) {
        const int width = static_cast<int>(values[at]);
        const int height = static_cast<int>(values[at + 1]);
        at += 2;
        const auto pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        if (width <= 0 || height <= 0 || at + pixels > values.size()) break;
        QImage picture(width, height, QImage::Format_ARGB32);
        for (std::size_t i = 0; i < pixels; ++i) {
            picture.setPixel(static_cast<int>(i % static_cast<std::size_t>(width)),
                             static_cast<int>(i / static_cast<std::size_t>(width)), values[at + i]);
        }
        at += pixels;
        icons.push_back(picture);
    }
    return icons;
}

// Whether two icon pictures are the same drawing: exact where opaque, within
// the rounding of premultiplying where partly transparent.
inline bool SameIcon(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (qAlpha(p) != qAlpha(q)) return false;
            const int tolerance = qAlpha(p) == 255 ? 0 : qAlpha(p) == 0 ? 255 : 3;
            if (std::abs(qRed(p) - qRed(q)) > tolerance ||
                std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                std::abs(qBlue(p) - qBlue(q)) > tolerance)
                return false;
        }
    }
    return true;
}

}  // namespace tessary::e2e
