#include "app/helpviewer/help_channel_server.h"

#include <QLocalServer>
#include <QLocalSocket>

#include "app/help_channel.h"

namespace tessary {

namespace {

const QByteArray kConfirmation(kHelpChannelConfirmation);
// A command line is a number and a line feed; anything longer is not ours.
constexpr qsizetype kMaxCommandLine = 16;

}  // namespace

HelpChannelServer::HelpChannelServer(QObject* parent)
    : QObject(parent), server_(new QLocalServer(this)) {
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (!socket->canReadLine()) {
                    if (socket->bytesAvailable() > kMaxCommandLine) socket->abort();
                    return;
                }
                bool ok = false;
                const int command = socket->readLine(kMaxCommandLine).trimmed().toInt(&ok);
                if (!ok) {
                    socket->abort();
                    return;
                }
                emit CommandReceived(command);
                socket->write(kConfirmation);
                socket->flush();
                socket->disconnectFromServer();
            });
        }
    });
}

bool HelpChannelServer::Listen(const QString& socketPath) {
    if (server_->listen(socketPath)) return true;
    QLocalServer::removeServer(socketPath);
    return server_->listen(socketPath);
}

}  // namespace tessary
