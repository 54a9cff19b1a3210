#pragma once

// How deep the elements of help markup nest, for tests of the viewer's
// bounds on nesting.

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>

namespace tessary::test {

// The deepest nesting of elements in markup as the reader gives it back:
// every element closed, void elements without end tags.
inline int Depth(const QString& html) {
    static const QRegularExpression tag(QStringLiteral("<(/?)([a-zA-Z][a-zA-Z0-9]*)[^>]*?(/?)>"));
    static const QStringList voids = {"br", "img", "hr", "meta", "input", "col", "wbr"};
    int depth = 0;
    int deepest = 0;
    for (const QRegularExpressionMatch& m : tag.globalMatch(html)) {
        if (voids.contains(m.captured(2).toLower())) continue;
        if (m.captured(1) == QStringLiteral("/")) {
            --depth;
        } else if (m.captured(3).isEmpty()) {
            deepest = std::max(deepest, ++depth);
        }
    }
    return deepest;
}

}  // namespace tessary::test
