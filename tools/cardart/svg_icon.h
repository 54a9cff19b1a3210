#pragma once

#include <QByteArray>

namespace tessary::cardart {

// The program's icon in its full drawing as scalable vector graphics, on a
// square of 256 units: the same painting as the pictures, written as SVG.
QByteArray DrawProgramIconSvg();

}  // namespace tessary::cardart
