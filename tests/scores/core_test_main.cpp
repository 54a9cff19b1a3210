#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char** argv) {
    // QSaveFile and the codecs want an application object for their
    // translations and plugins.
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
