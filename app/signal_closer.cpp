#include "app/signal_closer.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <array>
#include <csignal>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace tessary {

namespace {

constexpr std::array<int, 3> kCloseSignals = {SIGTERM, SIGHUP, SIGINT};

// The write end of the pipe, read by the signal handler. The handler may
// touch nothing else.
volatile std::sig_atomic_t gSignalPipeWrite = -1;

// Handlers in force before ours, restored when the closer goes.
std::array<struct sigaction, kCloseSignals.size()> gPreviousActions{};

extern "C" void WriteSignalToPipe(int signalNumber) {
    const int savedErrno = errno;
    const int fd = gSignalPipeWrite;
    if (fd >= 0) {
        const char byte = static_cast<char>(signalNumber);
        // A full pipe already holds a wake-up; losing this byte is harmless.
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    errno = savedErrno;
}

}  // namespace

SignalCloser::SignalCloser(std::function<void()> onCloseRequest, QObject* parent)
    : QObject(parent), onCloseRequest_(std::move(onCloseRequest)) {
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) == 0) {
        gSignalPipeWrite = pipe_[1];
        notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &SignalCloser::ReadPipe);

        installed_ = true;
        for (std::size_t i = 0; i < kCloseSignals.size(); ++i) {
            struct sigaction action {};
            action.sa_handler = WriteSignalToPipe;
            sigemptyset(&action.sa_mask);
            action.sa_flags = SA_RESTART;
            if (::sigaction(kCloseSignals[i], &action, &gPreviousActions[i]) != 0) {
                // Restoring it later must give back the default, not garbage.
                gPreviousActions[i] = {};
                gPreviousActions[i].sa_handler = SIG_DFL;
                installed_ = false;
            }
        }
    }

    if (auto* guiApp = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // The session is ending: save now, as the session manager expects.
        connect(guiApp, &QGuiApplication::commitDataRequest, this, &SignalCloser::RequestClose);
    }
    if (QCoreApplication::instance() != nullptr) {
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
                &SignalCloser::RequestClose);
    }
}

SignalCloser::~SignalCloser() {
    if (pipe_[1] >= 0) {
        for (std::size_t i = 0; i < kCloseSignals.size(); ++i) {
            ::sigaction(kCloseSignals[i], &gPreviousActions[i], nullptr);
        }
        gSignalPipeWrite = -1;
        ::close(pipe_[1]);
    }
    if (notifier_ != nullptr) notifier_->setEnabled(false);
    if (pipe_[0] >= 0) ::close(pipe_[0]);
}

void SignalCloser::ReadPipe() {
    std::array<char, 64> buffer{};
    while (::read(pipe_[0], buffer.data(), buffer.size()) > 0) {
    }
    RequestClose();
}

void SignalCloser::RequestClose() {
    if (fired_) return;
    fired_ = true;
    if (onCloseRequest_) onCloseRequest_();
}

}  // namespace tessary
