#pragma once

#include <QIcon>
#include <QImage>
#include <QString>
#include <array>

namespace tessary {

// The program's icon at one of its drawn sizes (tessary::cardart::kIconSizes),
// e.g. ":/assets/icons/tessary-16.png", and the picture, from its raw copy.
// Built into every program that links tessary_program_icon, without the card
// artwork.
QString ProgramIconPath(int size);
QImage LoadProgramIcon(int size);

// The program's icon with every drawn size, so that each place that shows it
// gets a picture drawn for its size.
QIcon ProgramIcon();

// The sizes a window's own icon (_NET_WM_ICON) carries: what a title bar and a
// window switcher show, at one and at two device pixels to the pixel. Docks,
// task bars and launchers show the installed themed icon that the menu entry
// names, at whatever size they need. Each picture here is sent to the X server
// before the window maps, so the window gets no more of them than it shows:
// the largest ones alone would hold up the first paint by several ms.
inline constexpr std::array kWindowIconSizes = {16, 32, 64};

// The program's icon with the sizes of kWindowIconSizes, for a window.
QIcon WindowIcon();

}  // namespace tessary
