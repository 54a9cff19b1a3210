#pragma once

#include <QObject>
#include <QString>

namespace tessary {

class LocalChannelListener;

// The viewer's end of the help channel (help_channel.h): takes the commands
// of later help requests for the same file.
class HelpChannelServer final : public QObject {
    Q_OBJECT
  public:
    explicit HelpChannelServer(QObject* parent = nullptr);

    // Listens at socketPath, replacing a socket that a viewer which died
    // left behind. Only for the holder of the channel's lock.
    bool Listen(const QString& socketPath);

  signals:
    // A help command arrived; it is confirmed to the sender when the
    // handlers connected here have run.
    void CommandReceived(int command);

  private:
    LocalChannelListener* listener_ = nullptr;
};

}  // namespace tessary
