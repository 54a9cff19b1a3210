#include "help_channel.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include "single_instance.h"

namespace tessary {

namespace {

const QByteArray kConfirmation = "ok\n";
// A command line is a number and a line feed; anything longer is not ours.
constexpr qsizetype kMaxCommandLine = 16;

QString AbsoluteHelpPath(const QString& helpFile) {
    const QFileInfo info(helpFile);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

}  // namespace

HelpChannel HelpChannelFor(const QString& helpFile) {
    const QByteArray hash =
        QCryptographicHash::hash(AbsoluteHelpPath(helpFile).toUtf8(), QCryptographicHash::Sha256)
            .left(8)
            .toHex();
    HelpChannel channel;
    channel.LockPath =
        SingleInstanceLockPath(QStringLiteral("tvkhelp-") + QString::fromLatin1(hash));
    channel.SocketPath =
        channel.LockPath.chopped(QStringLiteral(".lock").size()) + QStringLiteral(".socket");
    return channel;
}

bool SendToRunningViewer(const QString& socketPath, int command, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    auto left = [&] { return std::max<int>(1, timeoutMs - static_cast<int>(clock.elapsed())); };

    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(left())) return false;
    socket.write(QByteArray::number(command) + '\n');
    if (!socket.waitForBytesWritten(left())) return false;
    QByteArray answer;
    while (!answer.contains('\n')) {
        if (clock.elapsed() >= timeoutMs || !socket.waitForReadyRead(left())) return false;
        answer += socket.readAll();
    }
    return answer == kConfirmation;
}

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
