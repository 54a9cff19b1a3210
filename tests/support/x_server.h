#pragma once

// An X server of a test's own and the X tools that play the player's part,
// for tests that run the real program.

#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStringList>
#include <QThread>
#include <functional>

namespace tessary::e2e {

// Generous limits: the tests share two cores with other work.
inline constexpr int kWindowTimeoutMs = 15000;
inline constexpr int kToolTimeoutMs = 10000;

// Waits until condition holds or timeoutMs has passed; true when it held.
inline bool WaitFor(const std::function<bool()>& condition, int timeoutMs = kWindowTimeoutMs,
                    int pollMs = 50) {
    QElapsedTimer clock;
    clock.start();
    while (true) {
        if (condition()) return true;
        if (clock.elapsed() > timeoutMs) return false;
        QThread::msleep(pollMs);
    }
}

struct ToolResult {
    int ExitCode = -1;
    QString Out;
};

inline ToolResult RunTool(const QString& program, const QStringList& args,
                          const QProcessEnvironment& env) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(kToolTimeoutMs)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput())};
}

// The name of the first of the given tools that is not installed, or empty.
inline QString MissingTool(const QStringList& tools) {
    for (const QString& tool : tools) {
        if (QStandardPaths::findExecutable(tool).isEmpty()) return tool;
    }
    return {};
}

// An X server of our own. Xvfb picks a free display number itself and
// writes it to its standard output once it accepts connections, so tests
// starting servers at the same moment never collide.
class OwnXServer {
  public:
    OwnXServer() = default;
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;
    ~OwnXServer() {
        if (server_.state() != QProcess::NotRunning) {
            server_.terminate();
            if (!server_.waitForFinished(3000)) {
                server_.kill();
                server_.waitForFinished();
            }
        }
    }

    // screen: width x height x depth of its one screen.
    bool Start(const QString& screen = QStringLiteral("1024x768x24")) {
        server_.start("Xvfb", {"-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp"});
        if (!server_.waitForStarted(5000)) return false;
        QByteArray number;
        QElapsedTimer clock;
        clock.start();
        while (!number.contains('\n') && clock.elapsed() < kWindowTimeoutMs) {
            if (server_.state() == QProcess::NotRunning) return false;
            server_.waitForReadyRead(100);
            number += server_.readAllStandardOutput();
        }
        number = number.trimmed();
        if (number.isEmpty()) return false;
        display_ = ":" + QString::fromLatin1(number);
        return true;
    }
    const QString& Display() const { return display_; }

  private:
    QProcess server_;
    QString display_;
};

}  // namespace tessary::e2e
