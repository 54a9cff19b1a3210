#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace tessary {

// One help viewer per help file: the viewer showing a file holds a lock and
// listens on a local socket, both named after the file's absolute path, and
// a second help command for that file goes to it instead of starting
// another viewer.
struct HelpChannel {
    QString LockPath;    // held by the viewer for as long as it runs
    QString SocketPath;  // where it listens
};

// The channel of the viewer for helpFile: in the per-user runtime folder
// (or the temporary folder, under a name with the user id), named after a
// hash of the file's absolute, symbolic-link-free path.
HelpChannel HelpChannelFor(const QString& helpFile);

// Hands a help command (3 contents, 11 topic search) to the viewer listening
// at socketPath. True once the viewer confirmed it; false when nobody
// listens there or no answer came within timeoutMs.
bool SendToRunningViewer(const QString& socketPath, int command, int timeoutMs);

// The viewer's end of the channel.
class HelpChannelServer final : public QObject {
    Q_OBJECT
  public:
    explicit HelpChannelServer(QObject* parent = nullptr);

    // Listens at socketPath, replacing a socket file that a viewer which
    // died left behind. Only for the holder of the channel's lock.
    bool Listen(const QString& socketPath);

  signals:
    // A help command arrived; it is confirmed to the sender when the
    // handlers connected here have run.
    void CommandReceived(int command);

  private:
    QLocalServer* server_ = nullptr;
};

}  // namespace tessary
