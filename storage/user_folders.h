#pragma once

#include <QString>

namespace tessary {

// The player's folders after the XDG base directory rules: a variable that
// is unset, empty or not an absolute path is ignored, and the home folder is
// HOME when that is an absolute path, otherwise the one the user database
// gives for this user. No trailing separator; empty when nothing is known.

QString HomeFolder();
// ${XDG_CONFIG_HOME:-~/.config}
QString ConfigHomeFolder();
// ${XDG_DATA_HOME:-~/.local/share}
QString DataHomeFolder();
// XDG_RUNTIME_DIR when it is an absolute path, else empty (the rules give
// it no default); whether it is safe to use is for the caller to check.
QString RuntimeFolderFromEnvironment();

}  // namespace tessary
