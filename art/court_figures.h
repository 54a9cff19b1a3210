#pragma once

#include "art/suit_pips.h"

#include <QPainter>

namespace tessary::cardart {

// The framed court picture of a jack (11), queen (12) or king (13): a bust
// in robe and headwear whose lower half is the upper half turned round.
void PaintCourtPicture(QPainter& painter, Suit suit, int rank);

}  // namespace tessary::cardart
