#pragma once

#include <QString>

namespace tessary {

// One help viewer per help file: the viewer showing a file holds a lock and
// listens on a local socket, both named after the file's absolute path, and
// a second help command for that file goes to it instead of starting
// another viewer.
struct HelpChannel {
    QString LockPath;    // held by the viewer for as long as it runs
    QString SocketPath;  // where it listens
};

// The channel of the viewer for helpFile, named after a hash of the file's
// absolute, symbolic-link-free path: in the first of the user's private
// runtime folders (runtime_folder.h) where the socket's path fits. Both
// paths are empty when there is no such folder: each help request then
// starts a viewer of its own.
HelpChannel HelpChannelFor(const QString& helpFile);

// Hands a help command (3 contents, 11 topic search) to the viewer listening
// at socketPath: the command in decimal and a line feed, answered with "ok"
// and a line feed once the viewer has acted on it. True once the viewer
// confirmed it; false when nobody of this user listens there or no answer
// came within timeoutMs (see local_channel.h).
bool SendToRunningViewer(const QString& socketPath, int command, int timeoutMs);

}  // namespace tessary
