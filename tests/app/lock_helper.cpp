// Starts the way the game does: the application object under a message
// hold, then the single-copy lock. The copy that gets the lock prints
// "running" and waits until its standard input closes; a copy that does not
// get it ends at once without a word.
//   test_app_lock_helper [program name]

#include <QApplication>
#include <cstdio>

#include "app/single_instance.h"
#include "app/startup_messages.h"

int main(int argc, char* argv[]) {
    tessary::StartupMessageHold heldMessages;
    QApplication app(argc, argv);
    const QString name = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("tessary");
    const auto singleCopy = tessary::MakeSingleInstance(name);
    if (!singleCopy->TryAcquire()) return 0;
    heldMessages.Release();

    std::puts("running");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}
