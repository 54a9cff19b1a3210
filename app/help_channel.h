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

// The viewer's answer to a command it has acted on.
inline constexpr char kHelpChannelConfirmation[] = "ok\n";

// The channel of the viewer for helpFile: in the per-user runtime folder
// (or the temporary folder, under a name with the user id), named after a
// hash of the file's absolute, symbolic-link-free path.
HelpChannel HelpChannelFor(const QString& helpFile);

// Hands a help command (3 contents, 11 topic search) to the viewer listening
// at socketPath: the command in decimal and a line feed, answered with "ok"
// and a line feed once the viewer has acted on it. True once the viewer
// confirmed it; false when nobody listens there or no answer came within
// timeoutMs. Plain local sockets, so that the game needs no network library.
bool SendToRunningViewer(const QString& socketPath, int command, int timeoutMs);

}  // namespace tessary
