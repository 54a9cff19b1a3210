#pragma once

#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <QString>

#include <optional>

namespace tessary::cardart {

// The serif face every lettering is made from: IPAMincho, loaded from its
// file so that no other installed font can stand in for it. Empty when the
// font file is missing.
std::optional<QFont> LoadSerifFont();

// The same face for drawing in the game: the installed IPAMincho when the
// system knows it, else loaded from its file as above, else the system's
// serif face; set up as LoadSerifFont sets it up.
QFont InstalledSerifFont();

// The outline of text, scaled so that its ink is exactly box.height() high
// and centred in box; when it would be wider than box it is narrowed to fit.
QPainterPath FittedText(const QString& text, const QFont& font, const QRectF& box);

}  // namespace tessary::cardart
