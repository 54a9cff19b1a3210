#pragma once

#include <QImage>
#include <QPainter>

#include <array>

namespace tessary::cardart {

// The sizes the program's icon is drawn at, in pixels: what desktops ask for,
// from menus and title bars to launchers.
inline constexpr std::array kIconSizes = {16, 22, 24, 32, 48, 64, 128, 256};

// Paints the program's icon, a small pyramid of cards on a green tile, into
// the square from (0, 0) to (size, size) of painter. Each size in kIconSizes
// is laid out on whole pixels of its own; below 32 pixels the pyramid has two
// rows of bigger cards instead of three, so that it stays legible.
void PaintProgramIcon(QPainter& painter, int size);

// The icon as a picture, size x size pixels with a transparent surround.
QImage DrawProgramIcon(int size);

}  // namespace tessary::cardart
