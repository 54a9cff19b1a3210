#pragma once

// The artwork as committed in assets/, read from the source tree (the
// program holds it only as raw pixels). Needs TESSARY_ASSETS_DIR.

#include <QImage>
#include <QString>

#include "art/table_art.h"

namespace tessary::test {

// A picture of the table drawn beforehand for a density in hundredths, by
// its name ("S01" ... "D13", "back", "next", "end"), as unpremultiplied ARGB.
inline QString CommittedDensityFile(int hundredths, const QString& name) {
    return QStringLiteral(TESSARY_ASSETS_DIR "/") + cardart::DensityFolder(hundredths) + '/' +
           name + QStringLiteral(".png");
}
inline QImage CommittedDensityPicture(int hundredths, const QString& name) {
    return QImage(CommittedDensityFile(hundredths, name)).convertToFormat(QImage::Format_ARGB32);
}

}  // namespace tessary::test
