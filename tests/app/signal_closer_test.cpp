#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QProcess>
#include <QString>

#include <csignal>

#include "app/signal_closer.h"

namespace tessary {
namespace {

struct SignalCase {
    const char* name;
    int first;
    int second;
};

class SignalToCloseTest : public ::testing::TestWithParam<SignalCase> {};

// A real process gets the signal (and another one while it is closing) and
// must run its close request exactly once and end normally, not by the signal.
TEST_P(SignalToCloseTest, RunsTheCloseRequestOnceAndEndsNormally) {
    QProcess helper;
    helper.start(QStringLiteral(SIGNAL_HELPER), {});
    ASSERT_TRUE(helper.waitForStarted(5000));
    while (!helper.canReadLine()) ASSERT_TRUE(helper.waitForReadyRead(5000));
    ASSERT_EQ(helper.readLine().trimmed(), "ready");

    const auto pid = static_cast<pid_t>(helper.processId());
    ASSERT_EQ(::kill(pid, GetParam().first), 0);
    ASSERT_EQ(::kill(pid, GetParam().second), 0);

    ASSERT_TRUE(helper.waitForFinished(5000));
    EXPECT_EQ(helper.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(helper.exitCode(), 0);
    const QString output = QString::fromLatin1(helper.readAllStandardOutput());
    EXPECT_EQ(output.count(QStringLiteral("close-requested")), 1) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("close-requests=1"))) << output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalToCloseTest,
                         ::testing::Values(SignalCase{"TermThenTerm", SIGTERM, SIGTERM},
                                           SignalCase{"HangUpThenTerm", SIGHUP, SIGTERM},
                                           SignalCase{"InterruptThenHangUp", SIGINT, SIGHUP}),
                         [](const auto& info) { return std::string(info.param.name); });

// Quitting without a signal (as at the end of a session) is a close request
// too, and still only one.
TEST(SignalCloser, QuittingRequestsCloseOnce) {
    QProcess helper;
    helper.start(QStringLiteral(SIGNAL_HELPER), {QStringLiteral("quit")});
    ASSERT_TRUE(helper.waitForFinished(5000));
    EXPECT_EQ(helper.exitStatus(), QProcess::NormalExit);
    const QString output = QString::fromLatin1(helper.readAllStandardOutput());
    EXPECT_EQ(output.count(QStringLiteral("close-requested")), 1) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("close-requests=1"))) << output.toStdString();
}

// Inside this process: the signal arrives through the pipe on the event loop,
// and the handler in force before is back when the closer goes.
TEST(SignalCloser, SignalReachesTheCallbackOnTheEventLoop) {
    struct sigaction before {};
    ASSERT_EQ(::sigaction(SIGHUP, nullptr, &before), 0);

    int calls = 0;
    {
        SignalCloser closer([&calls] { ++calls; });
        ASSERT_TRUE(closer.IsInstalled());
        ASSERT_EQ(::raise(SIGHUP), 0);
        EXPECT_EQ(calls, 0) << "the handler must not call back by itself";
        for (int i = 0; i < 50 && calls == 0; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        EXPECT_EQ(calls, 1);
        ASSERT_EQ(::raise(SIGHUP), 0);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        closer.RequestClose();
        EXPECT_EQ(calls, 1);
    }

    struct sigaction after {};
    ASSERT_EQ(::sigaction(SIGHUP, nullptr, &after), 0);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

}  // namespace
}  // namespace tessary
