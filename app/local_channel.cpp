/*
 * Carries one short line from a later copy of the program to the running one over a Unix stream
 * socket. SendLocalLine connects, writes the line and waits for the confirmation, all within one
 * deadline. LocalChannelListener binds the socket, accepts connections from its event loop and
 * keeps a Client for each, with a read notifier and a timer. Serve reads into the Client and hands
 * a full line to the handler, and Drop ends the connection. Both ends refuse peers of other users.
 */
#include "app/local_channel.h"

#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tessary {

namespace {

// Held as a QByteArray so the answer read back can be compared with it whole.
const QByteArray kConfirmation(kLocalChannelConfirmation);
// How long the listener rests after it could not take a connection.
constexpr int kAcceptPauseMs = 200;

// The address is zeroed first, so the copied path always ends in a zero byte; a path that would
// fill sun_path leaves no room for it and is refused.
bool AddressFor(const QString& socketPath, sockaddr_un& address) {
    const QByteArray path = QFile::encodeName(socketPath);
    address = {};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || static_cast<std::size_t>(path.size()) >= sizeof(address.sun_path)) {
        return false;
    }
    std::copy(path.begin(), path.end(), address.sun_path);
    return true;
}

// Whether the process at the other end of fd runs as this user.
bool PeerIsThisUser(int fd) {
    // SO_PEERCRED gives the peer's credentials; the size check makes sure the whole struct was
    // filled before its uid is trusted as this user's.
    ucred peer{};
    socklen_t size = sizeof(peer);
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof(peer) &&
           peer.uid == ::geteuid();
}

}  // namespace

bool SendLocalLine(const QString& socketPath, const QByteArray& line, int timeoutMs) {
    sockaddr_un address{};
    // The line feed counts toward the limit: a 15-byte line makes 16 bytes and passes, a 16-byte
    // one is refused.
    if (!AddressFor(socketPath, address) || line.size() + 1 > kLocalChannelMaxLine) return false;

    // Non-blocking, so connect, send and recv all wait through poll against the same deadline.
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
    // A non-blocking connect that has not finished at once is settled by waiting for POLLOUT and
    // reading SO_ERROR.
    if (connected != 0 && (errno == EAGAIN || errno == EINPROGRESS) && wait(POLLOUT)) {
        int error = 0;
        socklen_t size = sizeof(error);
        connected =
            ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0 ? 0 : -1;
    }
    // Nothing goes to a listener of another user's.
    if (connected == 0 && PeerIsThisUser(fd)) {
        const QByteArray message = line + '\n';
        qsizetype sent = 0;
        // Partial sends advance the offset until the whole message, line feed included, is out.
        while (sent < message.size() && wait(POLLOUT)) {
            const ssize_t n = ::send(fd, message.constData() + sent,
                                     static_cast<std::size_t>(message.size() - sent), MSG_NOSIGNAL);
            if (n < 0 && errno != EAGAIN && errno != EINTR) break;
            if (n > 0) sent += n;
        }
        QByteArray answer;
        // Reading stops at a line feed, at the peer closing, or once the answer is longer than the
        // confirmation, since it can no longer match.
        while (sent == message.size() && !answer.contains('\n') &&
               answer.size() <= kConfirmation.size() && wait(POLLIN)) {
            char buffer[16];
            const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) break;
            if (n > 0) answer.append(buffer, n);
        }
        // Only the exact confirmation counts; any other or longer answer gives false.
        confirmed = answer == kConfirmation;
    }
    ::close(fd);
    return confirmed;
}

// Notifier and Deadline have no Qt parent, so Drop alone decides when they are deleted.
struct LocalChannelListener::Client {
    int Fd = -1;
    QByteArray Received;
    std::unique_ptr<QSocketNotifier> Notifier;
    std::unique_ptr<QTimer> Deadline;
};

// The pause timer belongs to this object; when it ends, the notifier is enabled again and the
// waiting queue is drained at once.
LocalChannelListener::LocalChannelListener(Handler handler, QObject* parent)
    : QObject(parent), handler_(std::move(handler)), acceptPause_(new QTimer(this)) {
    acceptPause_->setSingleShot(true);
    connect(acceptPause_, &QTimer::timeout, this, [this] {
        if (acceptNotifier_ != nullptr) acceptNotifier_->setEnabled(true);
        AcceptPending();
    });
}

// The socket file is removed only when this object bound it.
LocalChannelListener::~LocalChannelListener() {
    for (const auto& client : clients_) ::close(client->Fd);
    clients_.clear();
    if (listenFd_ >= 0) {
        ::close(listenFd_);
        ::unlink(QFile::encodeName(socketPath_).constData());
    }
}

bool LocalChannelListener::Listen(const QString& socketPath) {
    sockaddr_un address{};
    if (listenFd_ >= 0 || !AddressFor(socketPath, address)) return false;
    const QByteArray name = QFile::encodeName(socketPath);
    struct stat info {};
    // lstat does not follow links, so a link or any other file at the path fails the listen.
    if (::lstat(name.constData(), &info) == 0) {
        if (!S_ISSOCK(info.st_mode)) return false;
        ::unlink(name.constData());  // left by a holder that is gone
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    // The mode is narrowed before listen, so no connection can be made while the socket is still
    // open to others.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::chmod(name.constData(), 0600) != 0 || ::listen(fd, kMaxClients) != 0) {
        ::close(fd);
        return false;
    }
    listenFd_ = fd;
    socketPath_ = socketPath;
    acceptNotifier_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(acceptNotifier_, &QSocketNotifier::activated, this, [this] { AcceptPending(); });
    return true;
}

void LocalChannelListener::AcceptPending() {
    while (listenFd_ >= 0) {
        // The loop drains every waiting connection and returns when accept reports none left.
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) return;
            // No descriptor or memory to spare: the waiting connection stays
            // queued, so rest instead of spinning on it, then try again.
            acceptNotifier_->setEnabled(false);
            acceptPause_->start(kAcceptPauseMs);
            return;
        }
        // A foreign peer, or one past kMaxClients, is closed at once and the loop goes on.
        if (!PeerIsThisUser(fd) || static_cast<int>(clients_.size()) >= kMaxClients) {
            ::close(fd);
            continue;
        }
        auto client = std::make_unique<Client>();
        client->Fd = fd;
        client->Notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        client->Deadline = std::make_unique<QTimer>();
        client->Deadline->setSingleShot(true);
        // The timer names the client by fd, so it finds nothing once the client is already gone.
        connect(client->Deadline.get(), &QTimer::timeout, this, [this, fd] { Drop(fd); });
        Client& added = *client;
        connect(added.Notifier.get(), &QSocketNotifier::activated, this,
                [this, &added] { Serve(added); });
        // The timer starts at accept and covers the whole time to send the line.
        client->Deadline->start(kClientTimeoutMs);
        clients_.push_back(std::move(client));
    }
}

void LocalChannelListener::Serve(Client& client) {
    const int fd = client.Fd;
    char buffer[kLocalChannelMaxLine];
    // One recv per activation; anything not read yet raises the notifier again.
    const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
    // Zero means the peer closed before sending a whole line.
    if (n <= 0) {
        Drop(fd);
        return;
    }
    client.Received.append(buffer, n);
    const qsizetype end = client.Received.indexOf('\n');
    if (end < 0) {
        // Sixteen bytes and still no line feed: the line is over the limit.
        if (client.Received.size() >= kLocalChannelMaxLine) Drop(fd);
        return;
    }
    const QByteArray line = client.Received.left(end);
    // One line each way: more after it is not ours.
    if (end + 1 != client.Received.size()) {
        Drop(fd);
        return;
    }
    // Disabled first, so no further read activation reaches Serve for this client while the
    // handler runs.
    client.Notifier->setEnabled(false);
    // When the handler refuses the line, the connection closes without an answer and the sender
    // sees false.
    if (handler_ && handler_(line)) {
        // A few bytes into an empty socket buffer: they always fit.
        [[maybe_unused]] const ssize_t sent =
            ::send(fd, kConfirmation.constData(), kConfirmation.size(), MSG_NOSIGNAL);
    }
    // After this the Client is destroyed, so client must not be used past here.
    Drop(fd);
}

void LocalChannelListener::Drop(int fd) {
    const auto found = std::find_if(clients_.begin(), clients_.end(),
                                    [fd](const auto& client) { return client->Fd == fd; });
    // An fd that is no longer listed returns quietly, so a second Drop for the same client does
    // nothing.
    if (found == clients_.end()) return;
    // Drop may run inside a signal of the notifier or the timer: both are
    // stopped now and deleted once control is back in the event loop.
    std::unique_ptr<Client> client = std::move(*found);
    clients_.erase(found);
    client->Notifier->setEnabled(false);
    client->Deadline->stop();
    client->Notifier.release()->deleteLater();
    client->Deadline.release()->deleteLater();
    ::close(fd);
}

}  // namespace tessary
