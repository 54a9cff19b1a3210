#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <atomic>
#include <thread>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "app/help_channel.h"
#include "app/helpviewer/help_channel_server.h"

namespace tessary {
namespace {

constexpr int kTimeoutMs = 5000;

// Runs a client on a thread of its own while this thread serves events,
// as a second process would.
bool SendWhileServing(const QString& socketPath, int command, int timeoutMs = kTimeoutMs) {
    std::atomic<bool> done = false;
    bool result = false;
    std::thread client([&] {
        result = SendToRunningViewer(socketPath, command, timeoutMs);
        done = true;
    });
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    client.join();
    return result;
}

class HelpChannelTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString SocketPath() const { return dir_.filePath(QStringLiteral("viewer.socket")); }
    QTemporaryDir dir_;
};

TEST_F(HelpChannelTest, OneHelpFileHasOneChannelHoweverItsPathIsWritten) {
    const QString folder = dir_.filePath(QStringLiteral("ゲーム bin"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/tvk.hlp");
    QFile(file).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(folder, dir_.filePath(QStringLiteral("link"))));

    const HelpChannel channel = HelpChannelFor(file);
    EXPECT_TRUE(channel.LockPath.endsWith(QStringLiteral(".lock")));
    EXPECT_TRUE(channel.SocketPath.endsWith(QStringLiteral(".socket")));
    EXPECT_EQ(QFileInfo(channel.LockPath).absolutePath(),
              QFileInfo(channel.SocketPath).absolutePath());

    const QString savedFolder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder));
    for (const QString& spelling :
         {QStringLiteral("tvk.hlp"), folder + QStringLiteral("/../ゲーム bin/./tvk.hlp"),
          dir_.filePath(QStringLiteral("link/tvk.hlp"))}) {
        const HelpChannel same = HelpChannelFor(spelling);
        EXPECT_EQ(same.SocketPath, channel.SocketPath) << spelling.toStdString();
        EXPECT_EQ(same.LockPath, channel.LockPath) << spelling.toStdString();
    }
    QDir::setCurrent(savedFolder);

    EXPECT_NE(HelpChannelFor(dir_.filePath(QStringLiteral("other.hlp"))).SocketPath,
              channel.SocketPath);
}

TEST_F(HelpChannelTest, NoViewerListeningMeansNotDelivered) {
    EXPECT_FALSE(SendToRunningViewer(SocketPath(), 3, kTimeoutMs));
}

TEST_F(HelpChannelTest, TheViewerGetsTheCommandAndConfirmsIt) {
    HelpChannelServer server;
    std::vector<int> received;
    QObject::connect(&server, &HelpChannelServer::CommandReceived,
                     [&](int command) { received.push_back(command); });
    ASSERT_TRUE(server.Listen(SocketPath()));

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
    ASSERT_LT(static_cast<std::size_t>(path.size()), sizeof(address.sun_path));
    std::copy(path.begin(), path.end(), address.sun_path);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
    ASSERT_TRUE(QFileInfo::exists(SocketPath()));
    EXPECT_FALSE(SendToRunningViewer(SocketPath(), 3, kTimeoutMs));

    HelpChannelServer server;
    int received = 0;
    QObject::connect(&server, &HelpChannelServer::CommandReceived,
                     [&](int command) { received = command; });
    ASSERT_TRUE(server.Listen(SocketPath()));
    EXPECT_TRUE(SendWhileServing(SocketPath(), 11));
    EXPECT_EQ(received, 11);
}

TEST_F(HelpChannelTest, WhatIsNotACommandIsTurnedAwayUnconfirmed) {
    HelpChannelServer server;
    int commands = 0;
    QObject::connect(&server, &HelpChannelServer::CommandReceived, [&](int) { ++commands; });
    ASSERT_TRUE(server.Listen(SocketPath()));

    for (const QByteArray& junk :
         {QByteArray("contents\n"), QByteArray(4096, '7'), QByteArray("\n")}) {
        std::atomic<bool> done = false;
        QByteArray answer;
        std::thread client([&] {
            QLocalSocket socket;
            socket.connectToServer(SocketPath());
            if (socket.waitForConnected(kTimeoutMs)) {
                socket.write(junk);
                socket.waitForBytesWritten(kTimeoutMs);
                while (socket.waitForReadyRead(kTimeoutMs)) answer += socket.readAll();
            }
            done = true;
        });
        while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        client.join();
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
    EXPECT_FALSE(SendToRunningViewer(SocketPath(), 3, 300));
}

}  // namespace
}  // namespace tessary
