#pragma once

// Texts in failure messages as text, not as the bytes of a QString.

#include <QString>
#include <ostream>

// In the global namespace, where QString is: GoogleTest finds it there.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
