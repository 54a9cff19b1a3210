#pragma once

// An X server of a test's own and the X tools that play the player's part,
// for tests that run the real program.

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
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
    ~OwnXServer() { Stop(); }

    // screen: width x height x depth of its one screen.
    bool Start(const QString& screen = QStringLiteral("1024x768x24")) {
        Stop();
        // -noreset: an X server resets when its last client leaves, and a
        // program connecting during the reset fails to open the display
        // (the tests' tools come and go between the programs' starts).
        server_.start("Xvfb",
                      {"-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"});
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

    void Stop() {
        if (server_.state() != QProcess::NotRunning) {
            server_.terminate();
            if (!server_.waitForFinished(3000)) {
                server_.kill();
                server_.waitForFinished();
            }
        }
        display_.clear();
    }

  private:
    QProcess server_;
    QString display_;
};

// A window manager on a test's own X server: Debian's openbox with a
// configuration of its own (no desktops, menus or key bindings of the user),
// so the program meets frames, focus and minimising as a player's desktop
// gives them.
class OwnWindowManager {
  public:
    // openbox is the one the tests run under; metacity stands for the window
    // managers that draw exactly the title-bar buttons a window asks for.
    enum class Kind { Openbox, Metacity };

    explicit OwnWindowManager(Kind kind = Kind::Openbox) : kind_(kind) {}
    OwnWindowManager(const OwnWindowManager&) = delete;
    OwnWindowManager& operator=(const OwnWindowManager&) = delete;
    ~OwnWindowManager() { Stop(); }

    static QString Program(Kind kind = Kind::Openbox) {
        return kind == Kind::Openbox ? QStringLiteral("openbox") : QStringLiteral("metacity");
    }
    // Either takes the screen in well under a second.
    static constexpr int kStartTimeoutMs = 5000;

    // Starts the window manager on the display and waits until it manages
    // the screen.
    bool Start(const QString& display) {
        Stop();
        if (!home_.isValid()) return false;
        QStringList arguments{"--sm-disable"};
        if (kind_ == Kind::Openbox) {
            const QString rc = home_.filePath("rc.xml");
            QFile file(rc);
            if (!file.open(QIODevice::WriteOnly) ||
                file.write("<?xml version=\"1.0\"?>\n"
                           "<openbox_config xmlns=\"http://openbox.org/3.4/rc\">\n"
                           "  <desktops><number>1</number></desktops>\n"
                           "  <focus><focusNew>yes</focusNew></focus>\n"
                           "</openbox_config>\n") < 0) {
                return false;
            }
            file.close();
            arguments << "--config-file" << rc;
        }
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert("DISPLAY", display);
        // Its cache and session files stay in the test's folder.
        env_.insert("HOME", home_.path());
        env_.insert("XDG_CONFIG_HOME", home_.filePath("config"));
        env_.insert("XDG_CACHE_HOME", home_.filePath("cache"));
        env_.insert("XDG_DATA_HOME", home_.filePath("data"));
        // Without a session bus metacity keeps its settings in memory.
        env_.remove("DBUS_SESSION_BUS_ADDRESS");
        wm_.setProcessEnvironment(env_);
        wm_.setProcessChannelMode(QProcess::MergedChannels);
        wm_.start(Program(kind_), arguments);
        if (!wm_.waitForStarted(5000)) return false;
        // A window manager announces itself on the root window once it has
        // taken the screen.
        const bool announced = WaitFor(
            [&] {
                if (wm_.state() == QProcess::NotRunning) return true;
                lastCheck_ = RunTool("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}, env_).Out;
                return lastCheck_.contains("window id");
            },
            kStartTimeoutMs);
        return announced && wm_.state() == QProcess::Running;
    }
    bool Running() const { return wm_.state() == QProcess::Running; }
    // What openbox printed, to explain a failed start.
    QString Output() {
        return QString::fromLocal8Bit(wm_.readAll()) + " (running: " + (Running() ? "yes" : "no") +
               ", root window: " + lastCheck_ + ")";
    }

    void Stop() {
        if (wm_.state() != QProcess::NotRunning) {
            wm_.terminate();
            if (!wm_.waitForFinished(3000)) {
                wm_.kill();
                wm_.waitForFinished();
            }
        }
    }

  private:
    Kind kind_;
    QTemporaryDir home_;
    QProcessEnvironment env_;
    QProcess wm_;
    QString lastCheck_;
};

// Starts a server and a window manager on it; a server that the window
// manager cannot use is replaced by a new one on another number.
inline bool StartManagedDisplay(OwnXServer& server, OwnWindowManager& manager,
                                const QString& screen = QStringLiteral("1024x768x24")) {
    constexpr int kTries = 3;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        if (server.Start(screen) && manager.Start(server.Display())) return true;
        manager.Stop();
        server.Stop();
    }
    return false;
}

}  // namespace tessary::e2e
