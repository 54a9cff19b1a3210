#pragma once

#include <string>

#include "settings/settings_store.h"

class QWidget;

namespace tessary {

// Runs the options dialog modally over `mainWindow`: a new FrmOptions each
// time, discarded when it closes. OK stores the new values in `settings` and
// writes them to `settingsKey` of the player's settings store.
void OpenOptionsDialog(QWidget* mainWindow, Settings& settings, const std::string& settingsKey);

}  // namespace tessary
