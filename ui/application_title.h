#pragma once

#include <QString>

namespace tessary {

// The application's title: the main window's caption and the title of every
// message box the program shows.
inline QString ApplicationTitle() {
    return QStringLiteral("Tessary");
}

}  // namespace tessary
