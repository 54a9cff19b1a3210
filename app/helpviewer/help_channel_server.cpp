/*
 * Wraps a LocalChannelListener whose callback parses each line as a decimal command. A valid
 * command is emitted as CommandReceived and confirmed by returning true.
 */
#include "app/helpviewer/help_channel_server.h"

#include "app/local_channel.h"

namespace tessary {

HelpChannelServer::HelpChannelServer(QObject* parent)
    : QObject(parent),
      listener_(new LocalChannelListener(
          [this](const QByteArray& line) {
              bool ok = false;
              const int command = line.trimmed().toInt(&ok);
              // A line that is not a whole integer after trimming, such as "3x", is rejected and
              // emits nothing.
              if (!ok) return false;
              emit CommandReceived(command);
              return true;
          },
          this)) {}

bool HelpChannelServer::Listen(const QString& socketPath) {
    return listener_->Listen(socketPath);
}

}  // namespace tessary
