#include <gtest/gtest.h>
#include <QGuiApplication>

// Pictures, pixmaps and icons need the application object of a graphical
// program; the tests run it on the offscreen platform, with no display.
int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
