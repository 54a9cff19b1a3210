#pragma once

// The real program on an X server of the test's own: starting Xvfb, a
// sandbox folder with the program, its help viewer and its own stores, and
// the X tools (xdotool, xwininfo, xprop, import) that play the player's part.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include <xcb/xcb.h>

#include "tests/support/qstring_print.h"
#include "tests/support/x_server.h"

namespace tessary::e2e {

// A folder laid out as the program is installed, with the player's stores
// beside it:
//   bin/     tessary, tvkhelp, tvk.hlp and the score file TVKSCR.DAT; the
//            folder's name has a blank and Japanese characters in it
//   config/  XDG_CONFIG_HOME (settings)
//   run/     XDG_RUNTIME_DIR (the single-copy lock), mode 0700
class Sandbox {
  public:
    static inline const QString kBinFolder = QStringLiteral("ゲーム bin");

    bool Create() {
        if (!home_.isValid()) return false;
        for (const QString& sub : {kBinFolder, QStringLiteral("config"), QStringLiteral("run")}) {
            if (!QDir().mkpath(home_.filePath(sub))) return false;
        }
        QFile::setPermissions(home_.filePath("run"), QFileDevice::ReadOwner |
                                                         QFileDevice::WriteOwner |
                                                         QFileDevice::ExeOwner);
        const QString from = QStringLiteral(TESSARY_BIN_DIR);
        for (const char* file : {"tessary", "tvkhelp", "tvk.hlp"}) {
            if (!QFile::copy(from + "/" + file, Bin(file))) return false;
        }
        return true;
    }

    QString Home() const { return home_.path(); }
    QString Bin(const QString& name = {}) const {
        return name.isEmpty() ? home_.filePath(kBinFolder)
                              : home_.filePath(kBinFolder + "/" + name);
    }
    QString Program() const { return Bin("tessary"); }
    QString ScoreFile() const { return Bin("TVKSCR.DAT"); }
    QString ConfigHome() const { return home_.filePath("config"); }
    QString SettingsFile() const { return ConfigHome() + "/Quorvane Software/TVK/Settings.reg"; }
    QString RuntimeDir() const { return home_.filePath("run"); }

    QProcessEnvironment Environment(const QString& display) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display);
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("HOME", Home());
        env.insert("XDG_CONFIG_HOME", ConfigHome());
        env.insert("XDG_RUNTIME_DIR", RuntimeDir());
        return env;
    }

  private:
    QTemporaryDir home_;
};

inline QByteArray ReadAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

inline bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return f.write(bytes) == bytes.size();
}

// Driving windows of one display with the X tools.
class Desktop {
  public:
    // managed: a window manager runs on the display.
    explicit Desktop(QProcessEnvironment env, bool managed = false)
        : env_(std::move(env)), managed_(managed) {}

    const QProcessEnvironment& Env() const { return env_; }

    ToolResult XDoTool(const QStringList& args) const { return RunTool("xdotool", args, env_); }

    // Ids of the mapped windows whose name matches the regular expression.
    QStringList Visible(const QString& nameRegex) const {
        QStringList ids = XDoTool({"search", "--onlyvisible", "--name", nameRegex}).Out.split('\n');
        ids.removeAll(QString());
        return ids;
    }
    // Mapped windows of one process.
    QStringList VisibleOf(qint64 pid) const {
        QStringList ids =
            XDoTool({"search", "--onlyvisible", "--pid", QString::number(pid)}).Out.split('\n');
        ids.removeAll(QString());
        return ids;
    }
    // Waits for a mapped window with the name; its id, or empty.
    QString WaitForWindow(const QString& nameRegex, int timeoutMs = kWindowTimeoutMs) const {
        QString id;
        WaitFor(
            [&] {
                const QStringList ids = Visible(nameRegex);
                if (!ids.isEmpty()) id = ids.first();
                return !id.isEmpty();
            },
            timeoutMs);
        return id;
    }
    bool WaitGone(const QString& nameRegex, int timeoutMs = kWindowTimeoutMs) const {
        return WaitFor([&] { return Visible(nameRegex).isEmpty(); }, timeoutMs);
    }

    // Without a window manager nobody gives the focus: take it before typing.
    // With one, ask it to activate the window, as a click on its frame does.
    void Focus(const QString& id) const {
        XDoTool({managed_ ? "windowactivate" : "windowfocus", "--sync", id});
        // The toolkit must see the focus arrive before the first key.
        QThread::msleep(150);
    }
    // Key names as xdotool takes them ("alt+g", "Down", "Return").
    void Keys(const QString& windowId, const QStringList& keys) const {
        Focus(windowId);
        for (const QString& key : keys) {
            XDoTool({"key", "--delay", "0", key});
            // A popup menu opens asynchronously; give it a moment.
            QThread::msleep(150);
        }
    }
    void Click(QPoint at, int button = 1) const {
        // No --sync: it would wait forever when the pointer is already there.
        XDoTool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click",
                 QString::number(button)});
    }

    // Outer rectangle of a window on the screen.
    QRect Geometry(const QString& id) const {
        const QString info = RunTool("xwininfo", {"-id", id}, env_).Out;
        auto field = [&](const QString& name) {
            for (const QString& line : info.split('\n')) {
                const QString t = line.trimmed();
                if (t.startsWith(name)) return t.mid(name.size()).trimmed().toInt();
            }
            return -1;
        };
        return {field("Absolute upper-left X:"), field("Absolute upper-left Y:"), field("Width:"),
                field("Height:")};
    }
    // The value of a window property as xprop prints it.
    QString Property(const QString& id, const QString& name) const {
        return RunTool("xprop", {"-id", id, name}, env_).Out.trimmed();
    }

    // The state the window manager gives the window (ICCCM WM_STATE):
    // 1 normal, 3 iconic (minimised), 0 withdrawn; -1 when it has none.
    int WmState(const QString& id) const {
        const QString out = Property(id, "WM_STATE");
        if (out.contains("window state: Normal")) return 1;
        if (out.contains("window state: Iconic")) return 3;
        if (out.contains("window state: Withdrawn")) return 0;
        return -1;
    }
    // The numbers of a 32-bit property ("NAME(TYPE) = 0x3, 0x26, ..."),
    // empty when the window does not have it.
    std::vector<quint32> Numbers(const QString& id, const QString& name) const {
        const QString out = Property(id, name);
        const qsizetype equals = out.indexOf('=');
        if (equals < 0) return {};
        std::vector<quint32> numbers;
        for (const QString& part : out.mid(equals + 1).split(',')) {
            bool ok = false;
            const quint32 n = part.trimmed().toUInt(&ok, 0);
            if (!ok) return {};
            numbers.push_back(n);
        }
        return numbers;
    }

    QImage Screenshot(const QString& file) const {
        QFile::remove(file);
        RunTool("import", {"-window", "root", file}, env_);
        return QImage(file).convertToFormat(QImage::Format_RGB32);
    }

    // Asks the window to close as a window manager does when the player
    // presses the frame's close button: a WM_DELETE_WINDOW client message.
    bool SendCloseRequest(const QString& windowId) const {
        const QByteArray display = env_.value("DISPLAY").toLocal8Bit();
        xcb_connection_t* c = xcb_connect(display.constData(), nullptr);
        if (xcb_connection_has_error(c)) {
            xcb_disconnect(c);
            return false;
        }
        auto atom = [c](const char* name) {
            xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
                c, xcb_intern_atom(c, 0, static_cast<uint16_t>(qstrlen(name)), name), nullptr);
            const xcb_atom_t a =
                reply != nullptr ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
            free(reply);
            return a;
        };
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = windowId.toUInt(nullptr, 0);
        event.type = atom("WM_PROTOCOLS");
        event.data.data32[0] = atom("WM_DELETE_WINDOW");
        event.data.data32[1] = XCB_CURRENT_TIME;
        const xcb_void_cookie_t cookie = xcb_send_event_checked(
            c, 0, event.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
        xcb_generic_error_t* error = xcb_request_check(c, cookie);
        const bool sent = error == nullptr && event.type != XCB_ATOM_NONE;
        free(error);
        xcb_disconnect(c);
        return sent;
    }

  private:
    QProcessEnvironment env_;
    bool managed_ = false;
};

// One run of the program in a sandbox.
class ProgramRun {
  public:
    // Started from the sandbox's top folder, not the program's own, by
    // default with the program's absolute path.
    ProgramRun(const Sandbox& box, const QProcessEnvironment& env, QString program = {}) {
        process_.setProcessEnvironment(env);
        process_.setWorkingDirectory(box.Home());
        process_.setProgram(program.isEmpty() ? box.Program() : program);
    }
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;
    ~ProgramRun() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

    bool Start() {
        process_.start();
        return process_.waitForStarted(kToolTimeoutMs);
    }
    qint64 Pid() const { return process_.processId(); }
    // Waits for the end; true when it ended in time.
    bool WaitEnded(int timeoutMs = kWindowTimeoutMs) {
        return process_.state() == QProcess::NotRunning || process_.waitForFinished(timeoutMs);
    }
    bool Crashed() const { return process_.exitStatus() == QProcess::CrashExit; }
    int ExitCode() const { return process_.exitCode(); }
    QByteArray Output() {
        return process_.readAllStandardOutput() + process_.readAllStandardError();
    }
    QProcess& Process() { return process_; }

  private:
    QProcess process_;
};

// Processes whose command line starts with `program` (an absolute path):
// their ids and arguments.
struct ProcessInfo {
    qint64 Pid = 0;
    QStringList Arguments;
};

inline std::vector<ProcessInfo> ProcessesOf(const QString& program) {
    std::vector<ProcessInfo> found;
    const QDir proc("/proc");
    for (const QString& entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid) continue;
        const QByteArray raw = ReadAll("/proc/" + entry + "/cmdline");
        if (raw.isEmpty()) continue;
        QStringList parts;
        for (const QByteArray& part : raw.split('\0')) parts << QString::fromLocal8Bit(part);
        if (parts.last().isEmpty()) parts.removeLast();
        if (parts.isEmpty() || parts.first() != program) continue;
        parts.removeFirst();
        found.push_back({pid, parts});
    }
    return found;
}

}  // namespace tessary::e2e
