#pragma once

#include <QString>

namespace tessary {

// The text the amplitude field must hold instead of `text`: "1" for an empty
// field or a number of 0 or less, "200" above 200, otherwise `text` itself.
// Text that only pasting can bring (anything but digits) is first cleaned:
// a signed number counts as that number, other text keeps only its digits.
// The result is always 1 to 3 digits with a value from 1 to 200.
QString ShakeTextRule(const QString& text);

}  // namespace tessary
