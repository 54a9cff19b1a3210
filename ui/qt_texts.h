#pragma once

#include <QString>

class QCoreApplication;

namespace tessary {

// The file of Qt's own texts in Japanese (the buttons of message boxes, the
// right-click menus of text fields and pages), without its suffix.
inline constexpr const char* kQtJapaneseCatalogue = "qtbase_ja";

// Qt's own texts in Japanese, whatever the locale: the program speaks
// Japanese everywhere, so its message boxes and menus must too. Loads the
// catalogue from Qt's translations folder, or from `folder` when one is
// given. Returns false, and leaves Qt's English, when the catalogue is
// missing or unreadable.
bool InstallQtJapaneseTexts(QCoreApplication& app, const QString& folder = {});

}  // namespace tessary
