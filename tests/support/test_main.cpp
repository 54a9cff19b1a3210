// The main of every test program that needs Qt's application object. The
// program is built with one of TESSARY_TEST_WIDGETS (QApplication),
// TESSARY_TEST_GUI (QGuiApplication) or neither (QCoreApplication): see
// tessary_test_main() in tests/CMakeLists.txt. A graphical one runs on the
// offscreen platform unless the environment names another; test discovery
// runs the program without ctest's environment, so it is set here too.
#include <gtest/gtest.h>

#if defined(TESSARY_TEST_WIDGETS)
#include <QApplication>
using TestApplication = QApplication;
#elif defined(TESSARY_TEST_GUI)
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv) {
#if defined(TESSARY_TEST_WIDGETS) || defined(TESSARY_TEST_GUI)
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
