#pragma once

#include <QString>

namespace tessary {

// Where the per-user settings live in the settings store.
inline constexpr char SettingsKey[] = "Software\\Quorvane Software\\TVK\\Settings";
// The score file, kept in the program's own folder.
inline constexpr char ScoreFileName[] = "TVKSCR.DAT";

// The folder with exactly one trailing separator ("/" here): a folder that
// already ends with one, such as the root, gets no second one.
QString AppPathFrom(QString folder);

// The folder of the running executable, as AppPathFrom gives it. Needs the
// application object.
QString AppPath();

}  // namespace tessary
