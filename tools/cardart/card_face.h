#pragma once

#include "suit_pips.h"

#include <QFont>
#include <QImage>

namespace tessary::cardart {

// One 66 x 101 face: rank 1 (ace) to 13 (king) of suit.
QImage DrawFace(Suit suit, int rank, const QFont& serif);

// The 13 faces of a suit side by side, ace at the left: 858 x 101.
QImage DrawSuitStrip(Suit suit, const QFont& serif);

}  // namespace tessary::cardart
