#include <gtest/gtest.h>

#include <QCoreApplication>

// Tests of the core run without any window system: an event loop and nothing more.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
