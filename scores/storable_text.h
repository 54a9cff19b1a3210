#pragma once

#include <QString>

namespace tessary {

// The score file keeps texts between double quotes in code page 932, with
// nothing escaped. A character is storable when it survives that trip
// unchanged: it is not a double quote, not a control character (CR, LF, tab
// and the like would break the line) and it encodes to CP932 and decodes
// back to itself.

// True when every character of text is storable.
bool IsStorableText(const QString& text);

// text without the characters that cannot be stored. Characters outside the
// Basic Multilingual Plane are judged as whole code points.
QString StorableText(const QString& text);

}  // namespace tessary
