#include <gtest/gtest.h>
#include <QCoreApplication>

// Loading images and starting processes need no window system, only the
// application object.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
