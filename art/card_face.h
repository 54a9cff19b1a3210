#pragma once

#include "art/art_canvas.h"
#include "art/suit_pips.h"

#include <QFont>
#include <QImage>

namespace tessary::cardart {

// One 66 x 101 face: rank 1 (ace) to 13 (king) of suit, transparent outside
// its rounded corners, drawn at resolution.
QImage DrawFace(Suit suit, int rank, const QFont& serif, Resolution resolution = {});

// The 13 faces of a suit side by side, ace at the left: 858 x 101.
QImage DrawSuitStrip(Suit suit, const QFont& serif);

}  // namespace tessary::cardart
