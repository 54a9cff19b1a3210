#pragma once

#include "art/art_canvas.h"

#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>

#include <array>

namespace tessary::cardart {

// The pixel densities (device pixels per logical pixel, in hundredths) for
// which the table's pictures are drawn beforehand and built into the game;
// the game draws them itself for any other density.
inline constexpr std::array kShippedDensities = {125, 150, 175, 200, 250, 300};

// Where the pictures of a shipped density lie below the assets folder and in
// the resources, e.g. "density/200".
QString DensityFolder(int hundredths);

// The names of the table's pictures, one picture each: the faces by their
// card codes "S01" to "S13", "H01"..., "C01"..., "D01"... to "D13", then
// "back", "next" and "end".
QStringList TablePictureNames();

// The picture of name, card-sized (66 x 101 logical pixels) at resolution;
// a null image for a name not in TablePictureNames().
QImage DrawTablePicture(const QString& name, const QFont& serif, Resolution resolution);

// The two hand-spot markers.
QImage DrawNextMarker(const QFont& serif, Resolution resolution = {});
QImage DrawEndMarker(const QFont& serif, Resolution resolution = {});

}  // namespace tessary::cardart
