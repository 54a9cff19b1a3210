#pragma once

#include <QString>

namespace tessary {

// Where the per-user settings live in the settings store.
inline constexpr char SettingsKey[] = "Software\\Quorvane Software\\TVK\\Settings";
// The score file, kept in the program's own folder where it can be written
// there, else in the player's data folder (UserDataPath).
inline constexpr char ScoreFileName[] = "TVKSCR.DAT";
// The player's own folder for the program's data, below the data home.
inline constexpr char UserDataFolder[] = "Quorvane Software/TVK";

// The folder with exactly one trailing separator ("/" here): a folder that
// already ends with one, such as the root, gets no second one.
QString AppPathFrom(QString folder);

// The folder of the running executable, as AppPathFrom gives it. Empty
// when the folder is not known or its name is not UTF-8 (the text would
// name another folder), with problem (when given) saying why: never the
// root folder or the current one in its place. Needs the application
// object.
QString AppPath(QString* problem = nullptr);

// ${XDG_DATA_HOME:-$HOME/.local/share}/Quorvane Software/TVK/, with one
// trailing separator (a relative XDG_DATA_HOME is ignored; without HOME the
// user database names the home folder); empty when there is no data home.
QString UserDataPath();

}  // namespace tessary
