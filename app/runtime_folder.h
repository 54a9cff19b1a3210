#pragma once

#include <QString>
#include <QStringList>

namespace tessary {

// Where the program keeps its locks and sockets: only folders that belong
// to this user alone, so that no other user can plant a lock that keeps the
// game from starting or listen in the place of the help viewer. In order:
// the runtime folder (XDG_RUNTIME_DIR) when it is a real folder (not a
// symbolic link) of this user's with no access for anyone else, then
// "<temporary folder>/tessary-<uid>", made with mode 0700 when missing and
// checked the same way. A folder that fails the check is left out; the list
// is empty when there is no safe place at all. Prints nothing.
QStringList PrivateRuntimeFolders();

// Whether path is such a folder.
bool IsPrivateFolder(const QString& path);

// The longest path a local socket can be bound to here, in bytes.
int MaxSocketPathBytes();

}  // namespace tessary
