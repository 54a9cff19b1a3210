#include <gtest/gtest.h>
#include <QApplication>

// Widget tests need the application object; every test here gets one.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
