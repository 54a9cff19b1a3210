#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QSocketNotifier;
class QTimer;

namespace tessary {

// A private channel between copies of the program run by one user: a
// stream socket in one of the user's private runtime folders that carries
// one short line each way. Both ends check, on every connection, that the
// other end runs as the same user (SO_PEERCRED). Plain local sockets, so
// that the game needs no network library.

// The answer to a line the listener has acted on.
inline constexpr char kLocalChannelConfirmation[] = "ok\n";
// The longest line either end accepts, line feed included.
inline constexpr int kLocalChannelMaxLine = 16;

// Sends line (without its line feed) to the listener at socketPath and
// waits for the confirmation. True once it came; false when nobody of this
// user listens there, the line was refused, or no answer came within
// timeoutMs.
bool SendLocalLine(const QString& socketPath, const QByteArray& line, int timeoutMs);

// The listening end. Each line goes to the handler; a true answer is
// confirmed to the sender. A connection from another user, one that sends
// more than a line, or one that stays silent past a short time is dropped;
// a few connections are served at once and more are turned away. Errors in
// taking a connection (no descriptor left, say) pause the listener for a
// moment instead of ending it.
class LocalChannelListener final : public QObject {
    Q_OBJECT
  public:
    using Handler = std::function<bool(const QByteArray& line)>;

    explicit LocalChannelListener(Handler handler, QObject* parent = nullptr);
    ~LocalChannelListener() override;

    // Listens at socketPath, first removing a socket left there by a holder
    // that is gone: only for the holder of the lock beside it. Anything but
    // a socket at that path is left alone and the listen fails.
    bool Listen(const QString& socketPath);

    // How long a connection may take to send its line, and how many are
    // served at once.
    static constexpr int kClientTimeoutMs = 2000;
    static constexpr int kMaxClients = 8;

  private:
    struct Client;
    void AcceptPending();
    void Serve(Client& client);
    void Drop(int fd);

    Handler handler_;
    int listenFd_ = -1;
    QString socketPath_;
    QSocketNotifier* acceptNotifier_ = nullptr;
    QTimer* acceptPause_ = nullptr;
    std::vector<std::unique_ptr<Client>> clients_;
};

}  // namespace tessary
