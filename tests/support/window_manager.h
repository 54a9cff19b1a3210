#pragma once

// A window manager on a test's own X server: Debian's openbox with its
// defaults, so that windows get frames, focus and stacking as on a desktop.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include "tests/support/x_server.h"

namespace tessary::e2e {

class OwnWindowManager {
  public:
    OwnWindowManager() = default;
    OwnWindowManager(const OwnWindowManager&) = delete;
    OwnWindowManager& operator=(const OwnWindowManager&) = delete;
    ~OwnWindowManager() {
        if (wm_.state() != QProcess::NotRunning) {
            wm_.terminate();
            if (!wm_.waitForFinished(3000)) {
                wm_.kill();
                wm_.waitForFinished();
            }
        }
    }

    // Starts openbox on the environment's display and waits until it has
    // taken the screen (it names itself on the root window).
    bool Start(const QProcessEnvironment& env) {
        wm_.setProcessEnvironment(env);
        // Its notes about menus it does not find are of no interest here.
        wm_.setStandardOutputFile(QProcess::nullDevice());
        wm_.setStandardErrorFile(QProcess::nullDevice());
        wm_.start("openbox", {"--sm-disable"});
        if (!wm_.waitForStarted(kToolTimeoutMs)) return false;
        return WaitFor([&] {
            if (wm_.state() == QProcess::NotRunning) return false;
            return RunTool("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}, env)
                .Out.contains("window id");
        });
    }

  private:
    QProcess wm_;
};

}  // namespace tessary::e2e
