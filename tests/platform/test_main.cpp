#include <gtest/gtest.h>

#include <QApplication>

// Platform tests need the application object; they run on Qt's offscreen platform.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
