#pragma once

#include "art/art_canvas.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

namespace tessary::cardart {

// The card back: white card, black inner frame, bright diagonal bands;
// transparent outside its rounded corners.
QImage DrawBack(Resolution resolution = {});

// A word in bold serif letters of colour, centred on the table green, card-sized.
QImage DrawMarker(const QString& word, const QColor& colour, const QFont& serif,
                  Resolution resolution = {});

}  // namespace tessary::cardart
