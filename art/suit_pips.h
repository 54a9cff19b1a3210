#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>

#include <array>

namespace tessary::cardart {

enum class Suit { Spades, Hearts, Clubs, Diamonds };

// In the order of the strips' file names below.
inline constexpr std::array kAllSuits = {Suit::Spades, Suit::Hearts, Suit::Clubs, Suit::Diamonds};

// The ink of a suit: red for hearts and diamonds, near-black for the others.
QColor SuitColour(Suit suit);

// The suit symbol one unit high, centred on the origin, point or stem down.
QPainterPath UnitPip(Suit suit);

// The suit symbol height pixels high centred on centre, turned half round
// when upsideDown is set (as in the lower half of a card).
QPainterPath PipAt(Suit suit, QPointF centre, qreal height, bool upsideDown = false);

}  // namespace tessary::cardart
