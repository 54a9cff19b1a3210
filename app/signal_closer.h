#pragma once

#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace tessary {

// Turns the ways the system asks a running program to end (SIGTERM, SIGHUP,
// SIGINT, the session manager's end of session, the application quitting)
// into one call of onCloseRequest, on the event loop's thread, exactly once.
// A logout or shutdown arrives as a signal, not as a close of the window;
// handling it as a close request lets the window save what it must.
//
// The handlers only write a byte to a pipe (the self-pipe trick); the read
// end wakes a socket notifier on the event loop. One instance at a time.
class SignalCloser final : public QObject {
    Q_OBJECT
  public:
    explicit SignalCloser(std::function<void()> onCloseRequest, QObject* parent = nullptr);
    ~SignalCloser() override;

    // False when the pipe or the handlers could not be set up; the program
    // then still runs, it only ends the hard way on those signals.
    bool IsInstalled() const { return installed_; }

    // Runs the callback unless it has run before.
    void RequestClose();

  private:
    void ReadPipe();

    std::function<void()> onCloseRequest_;
    bool fired_ = false;
    bool installed_ = false;
    int pipe_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace tessary
