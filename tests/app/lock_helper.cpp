// Takes the program's single-copy lock the way the game does. The copy that
// gets it prints "running" and waits until its standard input closes; a copy
// that does not get it ends at once without a word.
//   test_app_lock_helper [program name]

#include <QCoreApplication>
#include <cstdio>

#include "single_instance.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QString name = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("tessary");
    const auto singleCopy = tessary::MakeSingleInstance(name);
    if (!singleCopy->TryAcquire()) return 0;

    std::puts("running");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}
