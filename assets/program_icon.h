#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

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

}  // namespace tessary
