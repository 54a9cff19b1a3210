// Runs a SignalCloser whose close request prints "close-requested" and ends
// the event loop a little later, so that further signals still find the
// program running. On exit it prints how often the close request ran.
//   test_app_signal_helper          wait for a signal
//   test_app_signal_helper quit     quit by itself (the end of a session)

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "app/signal_closer.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    int closeRequests = 0;
    tessary::SignalCloser closer([&closeRequests] {
        ++closeRequests;
        std::puts("close-requested");
        std::fflush(stdout);
        QTimer::singleShot(300, QCoreApplication::instance(), &QCoreApplication::quit);
    });
    if (!closer.IsInstalled()) {
        std::puts("not-installed");
        return 2;
    }
    if (argc > 1 && std::strcmp(argv[1], "quit") == 0) {
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    }
    std::puts("ready");
    std::fflush(stdout);
    const int result = app.exec();
    std::printf("close-requests=%d\n", closeRequests);
    return result;
}
