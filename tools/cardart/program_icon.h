#pragma once

#include <QImage>

namespace tessary::cardart {

// The program's icon, size x size pixels with a transparent surround: a small
// pyramid of cards on a green tile.
QImage DrawProgramIcon(int size);

}  // namespace tessary::cardart
