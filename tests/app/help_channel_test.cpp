/*
 * Tests the local-socket channel that carries a help command, a number on a line of text, from the
 * game to a running help viewer. HelpChannelFor turns a help file's path into a lock path and a
 * socket path. SendToRunningViewer sends a command and, as the tests expect, returns true only
 * when the viewer answers. HelpChannelServer listens on the socket and emits CommandReceived. The
 * server runs on Qt's event loop, so each client runs on a thread or in a child process while the
 * test thread serves events until that client is done.
 */
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <functional>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/help_channel.h"
#include "app/helpviewer/help_channel_server.h"

namespace tessary {
namespace {

// Upper bound for each connect, write or read wait; tests that expect a send to fail pass shorter
// timeouts so they end sooner.
constexpr int kTimeoutMs = 5000;

// Runs a client on a thread of its own while this thread serves events,
// as a second process would.
bool SendWhileServing(const QString& socketPath, int command, int timeoutMs = kTimeoutMs) {
    // done is atomic because the client thread sets it while this thread polls it; result is read
    // only after the join, which orders the client's write before that read.
    std::atomic<bool> done = false;
    bool result = false;
    std::thread client([&] {
        result = SendToRunningViewer(socketPath, command, timeoutMs);
        done = true;
    });
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Joining only once done is seen keeps the server's thread serving events for the whole
    // exchange; joining first would block the server, and the client would wait until it times
    // out.
    client.join();
    return result;
}

// Gives each test a fresh temporary folder, so SocketPath names a socket that no other viewer
// uses.
class HelpChannelTest : public ::testing::Test {
  protected:
    // Without a valid folder every socket path below would be meaningless, so the test stops here.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString SocketPath() const { return dir_.filePath(QStringLiteral("viewer.socket")); }
    QTemporaryDir dir_;
};

TEST_F(HelpChannelTest, OneHelpFileHasOneChannelHoweverItsPathIsWritten) {
    // A folder name with non-ASCII characters and a space, so the derived paths must survive
    // encoding.
    const QString folder = dir_.filePath(QStringLiteral("ゲーム bin"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/tvk.hlp");
    QFile(file).open(QIODevice::WriteOnly);
    // A symbolic link to the folder gives a spelling whose text shares nothing with the real
    // folder's name.
    ASSERT_TRUE(QFile::link(folder, dir_.filePath(QStringLiteral("link"))));

    const HelpChannel channel = HelpChannelFor(file);
    EXPECT_TRUE(channel.LockPath.endsWith(QStringLiteral(".lock")));
    EXPECT_TRUE(channel.SocketPath.endsWith(QStringLiteral(".socket")));
    EXPECT_EQ(QFileInfo(channel.LockPath).absolutePath(),
              QFileInfo(channel.SocketPath).absolutePath());

    // The relative spelling is resolved against the current folder, which is restored after the
    // loop so later tests see the usual one.
    const QString savedFolder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder));
    // A relative path, one with .. and . parts, and one through the link must each give the same
    // socket and lock paths as the plain absolute path.
    for (const QString& spelling :
         {QStringLiteral("tvk.hlp"), folder + QStringLiteral("/../ゲーム bin/./tvk.hlp"),
          dir_.filePath(QStringLiteral("link/tvk.hlp"))}) {
        const HelpChannel same = HelpChannelFor(spelling);
        EXPECT_EQ(same.SocketPath, channel.SocketPath) << spelling.toStdString();
        EXPECT_EQ(same.LockPath, channel.LockPath) << spelling.toStdString();
    }
    QDir::setCurrent(savedFolder);

    // A different file in the same folder gets a channel of its own.
    EXPECT_NE(HelpChannelFor(dir_.filePath(QStringLiteral("other.hlp"))).SocketPath,
              channel.SocketPath);
}

TEST_F(HelpChannelTest, NoViewerListeningMeansNotDelivered) {
    // The folder is fresh, so no socket file exists at this path.
    EXPECT_FALSE(SendToRunningViewer(SocketPath(), 3, kTimeoutMs));
}

TEST_F(HelpChannelTest, TheViewerGetsTheCommandAndConfirmsIt) {
    HelpChannelServer server;
    std::vector<int> received;
    QObject::connect(&server, &HelpChannelServer::CommandReceived,
                     [&](int command) { received.push_back(command); });
    ASSERT_TRUE(server.Listen(SocketPath()));

    // Each send runs to its end before the next one starts, so received holds the commands in the
    // order they were sent.
    EXPECT_TRUE(SendWhileServing(SocketPath(), 11));
    EXPECT_TRUE(SendWhileServing(SocketPath(), 3));
    EXPECT_EQ(received, (std::vector<int>{11, 3}));
}

TEST_F(HelpChannelTest, ASocketLeftByAViewerThatDiedIsTakenOver) {
    // A socket file bound and then abandoned, as a killed viewer leaves it.
    const QByteArray path = QFile::encodeName(SocketPath());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must hold the path and a terminating zero, which the zero-initialised address
    // supplies; a longer path would overrun the array in the copy below.
    ASSERT_LT(static_cast<std::size_t>(path.size()), sizeof(address.sun_path));
    std::copy(path.begin(), path.end(), address.sun_path);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
    // Closing the descriptor leaves the file on disk, so the path exists but no process accepts
    // connections on it.
    ASSERT_TRUE(QFileInfo::exists(SocketPath()));
    // A leftover socket file must count as no viewer.
    EXPECT_FALSE(SendToRunningViewer(SocketPath(), 3, kTimeoutMs));

    HelpChannelServer server;
    int received = 0;
    QObject::connect(&server, &HelpChannelServer::CommandReceived,
                     [&](int command) { received = command; });
    // Listen must succeed even though a file already occupies the path.
    ASSERT_TRUE(server.Listen(SocketPath()));
    EXPECT_TRUE(SendWhileServing(SocketPath(), 11));
    EXPECT_EQ(received, 11);
}

TEST_F(HelpChannelTest, WhatIsNotACommandIsTurnedAwayUnconfirmed) {
    HelpChannelServer server;
    int commands = 0;
    QObject::connect(&server, &HelpChannelServer::CommandReceived, [&](int) { ++commands; });
    ASSERT_TRUE(server.Listen(SocketPath()));

    // Three kinds of junk: a word instead of a number, 4096 digits with no line end, and an empty
    // line.
    for (const QByteArray& junk :
         {QByteArray("contents\n"), QByteArray(4096, '7'), QByteArray("\n")}) {
        std::atomic<bool> done = false;
        QByteArray answer;
        std::thread client([&] {
            QLocalSocket socket;
            socket.connectToServer(SocketPath());
            // The client reads until the server closes or nothing arrives for kTimeoutMs; any byte
            // it gets would be a confirmation given to junk.
            if (socket.waitForConnected(kTimeoutMs)) {
                socket.write(junk);
                socket.waitForBytesWritten(kTimeoutMs);
                while (socket.waitForReadyRead(kTimeoutMs)) answer += socket.readAll();
            }
            done = true;
        });
        while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        client.join();
        // Only the first 20 bytes are printed, so the 4096-byte case stays readable in a failure
        // message.
        EXPECT_TRUE(answer.isEmpty()) << junk.left(20).toStdString();
    }
    EXPECT_EQ(commands, 0);
    // The channel still works afterwards.
    EXPECT_TRUE(SendWhileServing(SocketPath(), 3));
    EXPECT_EQ(commands, 1);
}

TEST_F(HelpChannelTest, AViewerThatDoesNotAnswerIsNotTakenForOne) {
    // Listening, but never reading: the connection is accepted by the
    // system and the command stays unanswered.
    QLocalServer silent;
    ASSERT_TRUE(silent.listen(SocketPath()));
    // The connection itself succeeds, so only the missing answer can make this send fail; 300 ms
    // keeps the wait short.
    EXPECT_FALSE(SendToRunningViewer(SocketPath(), 3, 300));
}

}  // namespace
}  // namespace tessary

namespace tessary {
namespace {

// A folder any user may write, as the shared temporary folder is: here the
// peer check alone keeps users apart.
class ChannelAmongUsers : public ::testing::Test {
  protected:
    void SetUp() override {
        // Only root can switch the child to another user id; otherwise every test of this class is
        // skipped.
        if (::geteuid() != 0) GTEST_SKIP() << "only root can act as another user here";
        ASSERT_TRUE(dir_.isValid());
        // Mode 01777: any user may create entries, and the sticky bit keeps users from removing
        // each other's.
        ASSERT_EQ(::chmod(QFile::encodeName(dir_.path()).constData(), 01777), 0);
        // The child shares no memory with the test, so what it has to report comes back through
        // this pipe.
        ASSERT_EQ(::pipe(report_), 0);
    }
    void TearDown() override {
        // WaitForStranger closes the write end and sets it to -1, so an end is never closed twice.
        for (const int fd : report_) {
            if (fd >= 0) ::close(fd);
        }
    }
    QString SocketPath() const { return dir_.filePath(QStringLiteral("viewer.socket")); }

    // Runs body in a child process as the stranger; what body returns goes
    // back through the report pipe.
    pid_t AsStranger(const std::function<QByteArray()>& body) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            // The group is changed first, because once the user id is dropped the process may no
            // longer change its group; on failure the child reports nothing.
            if (::setgid(65533) != 0 || ::setuid(65533) != 0) ::_exit(2);
            // The child ends with _exit, so it runs none of the destructors or gtest shutdown it
            // copied from the parent.
            const QByteArray said = body();
            // A single write; the parent reads only after the child has ended, so the report has
            // to fit in the pipe's buffer.
            [[maybe_unused]] const ssize_t n = ::write(report_[1], said.constData(), said.size());
            ::_exit(0);
        }
        return pid;
    }
    // What the child reported, once it has ended.
    QByteArray WaitForStranger(pid_t pid, bool serveEvents) {
        // waitpid with WNOHANG keeps this thread free so that, when serveEvents is set, the server
        // here can answer the child; a blocking wait would leave the child waiting on the server.
        int status = 0;
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            if (serveEvents) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            ::usleep(10000);
        }
        ::close(report_[1]);
        // The parent's write end must be closed before reading, or read would never see end of
        // file.
        report_[1] = -1;
        QByteArray said;
        char buffer[64];
        // Reads until end of file, which comes once both write ends are closed.
        ssize_t n = 0;
        while ((n = ::read(report_[0], buffer, sizeof(buffer))) > 0) said.append(buffer, n);
        return said;
    }

    QTemporaryDir dir_;
    int report_[2] = {-1, -1};
};

// Raw socket steps for the stranger's side, outside Qt.
int BoundListener(const QByteArray& path) {
    // Binds the path and opens it to every user so the player's process can connect; returns the
    // listening descriptor, or -1 when bind or listen fails.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::copy(path.begin(), path.end(), address.sun_path);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) return -1;
    ::chmod(path.constData(), 0777);
    return ::listen(fd, 4) == 0 ? fd : -1;
}

QByteArray ReceiveWithin(int fd, int timeoutMs) {
    pollfd entry{fd, POLLIN, 0};
    QByteArray got;
    char buffer[64];
    // Collects what arrives until timeoutMs passes with no data, or the peer closes, or recv
    // fails; each wait starts the timeout again.
    while (::poll(&entry, 1, timeoutMs) > 0) {
        const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
        if (n <= 0) break;
        got.append(buffer, n);
    }
    return got;
}

// A stranger who binds the viewer's socket name first gets nothing from
// the player: the help command is not sent to another user's listener.
TEST_F(ChannelAmongUsers, AStrangersListenerReceivesNoCommand) {
    const QByteArray path = QFile::encodeName(SocketPath());
    // The parent waits on this pipe until the stranger has tried to listen, so the send below
    // finds the stranger's socket at the path.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t stranger = AsStranger([&] {
        const int listener = BoundListener(path);
        [[maybe_unused]] const ssize_t n = ::write(ready[1], listener >= 0 ? "y" : "n", 1);
        if (listener < 0) return QByteArray("cannot listen");
        pollfd entry{listener, POLLIN, 0};
        // If the player never connects within 3 s the report is empty, which counts as a pass.
        if (::poll(&entry, 1, 3000) <= 0) return QByteArray();
        const int client = ::accept(listener, nullptr, nullptr);
        const QByteArray got = ReceiveWithin(client, 1000);
        // The stranger answers ok as a viewer would, so a failed send means the player turned the
        // stranger away; MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE in the child.
        [[maybe_unused]] const ssize_t sent = ::send(client, "ok\n", 3, MSG_NOSIGNAL);
        return got;
    });
    char answer = 0;
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_EQ(answer, 'y');
    // The report holds every byte the stranger received, and it must hold none.
    EXPECT_FALSE(SendToRunningViewer(SocketPath(), 3, 2000));
    EXPECT_EQ(WaitForStranger(stranger, false), QByteArray()) << "the command reached a stranger";
}

// A stranger who connects to the player's viewer is turned away unheard.
TEST_F(ChannelAmongUsers, AStrangersCommandIsNotTaken) {
    HelpChannelServer server;
    int commands = 0;
    QObject::connect(&server, &HelpChannelServer::CommandReceived, [&](int) { ++commands; });
    ASSERT_TRUE(server.Listen(SocketPath()));
    // With the socket open to every user, the file's permissions cannot refuse the stranger's
    // connect; only the server's own peer check can.
    ASSERT_EQ(::chmod(QFile::encodeName(SocketPath()).constData(), 0777), 0);

    const QByteArray path = QFile::encodeName(SocketPath());
    const pid_t stranger = AsStranger([&] {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::copy(path.begin(), path.end(), address.sun_path);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
            return QByteArray("no connection");
        }
        [[maybe_unused]] const ssize_t sent = ::send(fd, "3\n", 2, MSG_NOSIGNAL);
        return ReceiveWithin(fd, 2000);
    });
    // Events are served while the child runs, so the server can handle the stranger's connection;
    // an empty report means no answer reached the stranger.
    EXPECT_EQ(WaitForStranger(stranger, true), QByteArray());
    EXPECT_EQ(commands, 0);
    EXPECT_TRUE(SendWhileServing(SocketPath(), 11)) << "the player's own command must still work";
    EXPECT_EQ(commands, 1);
}

// A connection that says nothing is dropped after a short time, and does
// not hold up the next one meanwhile.
TEST_F(HelpChannelTest, ASilentConnectionIsDroppedAndHoldsUpNoOne) {
    HelpChannelServer server;
    int commands = 0;
    QObject::connect(&server, &HelpChannelServer::CommandReceived, [&](int) { ++commands; });
    ASSERT_TRUE(server.Listen(SocketPath()));

    std::atomic<bool> done = false;
    bool dropped = false;
    std::thread silent([&] {
        QLocalSocket socket;
        socket.connectToServer(SocketPath());
        if (socket.waitForConnected(kTimeoutMs)) {
            // waitForDisconnected returns true only if the server closes the connection within 3 *
            // kTimeoutMs.
            dropped = socket.waitForDisconnected(3 * kTimeoutMs);
        }
        done = true;
    });
    // The silent connection stays open for 200 ms before a real command must still be confirmed.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 200) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(SendWhileServing(SocketPath(), 3));
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    silent.join();
    EXPECT_TRUE(dropped) << "a silent client was kept";
    EXPECT_EQ(commands, 1);
}

// With no descriptor left the viewer cannot take a connection for a moment;
// it keeps its socket and takes the connection once it can.
TEST_F(HelpChannelTest, NoDescriptorLeftOnlyDelaysTheCommand) {
    HelpChannelServer server;
    int commands = 0;
    QObject::connect(&server, &HelpChannelServer::CommandReceived, [&](int) { ++commands; });
    ASSERT_TRUE(server.Listen(SocketPath()));

    // The client socket is made before the table is filled, since the connect below needs a
    // descriptor of its own.
    const int client = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(client, 0);
    // A low limit, so that filling the table takes few descriptors.
    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &previous), 0);
    rlimit low = previous;
    // The limit is only ever lowered, never raised: at most 512.
    low.rlim_cur = std::min<rlim_t>(previous.rlim_cur, 512);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    std::vector<int> hoard;
    // dup takes free descriptors until none is left, so the server has none for accept.
    while (true) {
        const int fd = ::dup(client);
        if (fd < 0) break;
        hoard.push_back(fd);
    }
    // EMFILE shows that the table is full and that no other error ended the loop.
    ASSERT_EQ(errno, EMFILE);
    std::atomic<bool> done = false;
    QByteArray answer;
    std::thread sender([&] {
        const QByteArray path = QFile::encodeName(SocketPath());
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::copy(path.begin(), path.end(), address.sun_path);
        // The connect succeeds while the server has no descriptor, because the system queues the
        // connection until the server accepts it.
        if (::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0) {
            [[maybe_unused]] const ssize_t sent = ::send(client, "3\n", 2, MSG_NOSIGNAL);
            answer = ReceiveWithin(client, 3 * kTimeoutMs);
        }
        done = true;
    });
    // The viewer meets the full table of descriptors for a while.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 500) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Once the descriptors and the old limit are back, the server can accept the waiting
    // connection.
    for (const int fd : hoard) ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &previous);
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    sender.join();
    ::close(client);
    // The confirmation shows that the server kept listening through the shortage and answered once
    // it could.
    EXPECT_EQ(answer, QByteArray("ok\n"));
    EXPECT_EQ(commands, 1);
    EXPECT_TRUE(QFileInfo::exists(SocketPath()));
    EXPECT_TRUE(SendWhileServing(SocketPath(), 11));
}

}  // namespace
}  // namespace tessary

namespace tessary {
namespace {

// A runtime folder whose path leaves no room for the socket's name (a
// local socket's path has at most 107 bytes): the channel goes to the
// private folder in the temporary folder instead, so that there is still
// one viewer per help file.
TEST(HelpChannelPlace, ASocketPathThatWouldNotFitGoesToTheTemporaryFolder) {
    QTemporaryDir base;
    // A short folder under /tmp leaves room there for the socket's name.
    QTemporaryDir temp(QStringLiteral("/tmp/tvk-XXXXXX"));
    ASSERT_TRUE(base.isValid() && temp.isValid());
    QString runtime = base.path() + u'/';
    while (QFile::encodeName(runtime).size() < 92) runtime += u'r';
    ASSERT_TRUE(QDir().mkpath(runtime));
    // 0700, so that only this user may use the runtime folder.
    ASSERT_EQ(::chmod(QFile::encodeName(runtime).constData(), 0700), 0);

    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray savedTemp = qgetenv("TMPDIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    const HelpChannel channel = HelpChannelFor(QStringLiteral("/usr/lib/tessary/tvk.hlp"));
    // Restored before any check, so a failed expectation cannot leave the changed variables behind
    // for later tests.
    qputenv("XDG_RUNTIME_DIR", savedRuntime);
    qputenv("TMPDIR", savedTemp);

    // The channel goes to a folder of this user's own, tessary-<effective uid>, inside TMPDIR.
    EXPECT_TRUE(channel.SocketPath.startsWith(
        QStringLiteral("%1/tessary-%2/").arg(temp.path()).arg(::geteuid())))
        << channel.SocketPath.toStdString();
    EXPECT_LE(QFile::encodeName(channel.SocketPath).size(), 107);
    HelpChannelServer server;
    // The derived path must also be one a server can listen on.
    EXPECT_TRUE(server.Listen(channel.SocketPath));
}

}  // namespace
}  // namespace tessary
