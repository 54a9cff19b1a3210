#include "app/help_channel.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "app/single_instance.h"

namespace tessary {

namespace {

const QByteArray kConfirmation(kHelpChannelConfirmation);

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
    const QByteArray path = QFile::encodeName(socketPath);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || static_cast<std::size_t>(path.size()) >= sizeof(address.sun_path)) {
        return false;
    }
    std::copy(path.begin(), path.end(), address.sun_path);

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // Waits until the socket is ready for events or the time is up.
    auto wait = [&](short events) {
        while (true) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd entry{fd, events, 0};
            const int ready = ::poll(&entry, 1, static_cast<int>(left.count()));
            if (ready > 0) return (entry.revents & (events | POLLHUP | POLLERR)) != 0;
            if (ready < 0 && errno != EINTR) return false;
        }
    };

    bool confirmed = false;
    int connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    if (connected != 0 && (errno == EAGAIN || errno == EINPROGRESS) && wait(POLLOUT)) {
        int error = 0;
        socklen_t size = sizeof(error);
        connected =
            ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0 ? 0 : -1;
    }
    if (connected == 0) {
        const QByteArray line = QByteArray::number(command) + '\n';
        qsizetype sent = 0;
        while (sent < line.size() && wait(POLLOUT)) {
            const ssize_t n = ::send(fd, line.constData() + sent,
                                     static_cast<std::size_t>(line.size() - sent), MSG_NOSIGNAL);
            if (n < 0 && errno != EAGAIN && errno != EINTR) break;
            if (n > 0) sent += n;
        }
        QByteArray answer;
        while (sent == line.size() && !answer.contains('\n') &&
               answer.size() <= kConfirmation.size() && wait(POLLIN)) {
            char buffer[16];
            const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) break;
            if (n > 0) answer.append(buffer, n);
        }
        confirmed = answer == kConfirmation;
    }
    ::close(fd);
    return confirmed;
}

}  // namespace tessary
