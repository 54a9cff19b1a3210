#pragma once

// The artwork as the programs carry it in their resources.

#include <QImage>
#include <QString>

namespace tessary::test {

// A picture of the table by its name ("S01" ... "D13", "back", "next",
// "end"), as unpremultiplied ARGB.
inline QImage Art(const char* name) {
    return QImage(QString(":/assets/%1.png").arg(name)).convertToFormat(QImage::Format_ARGB32);
}

}  // namespace tessary::test
