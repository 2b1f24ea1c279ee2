#include <gtest/gtest.h>

#include <QApplication>

// The list box and the dialogs need the application object; tests run on Qt's offscreen
// platform unless the caller chose another.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (!qEnvironmentVariableIsSet("SDL_AUDIODRIVER")) {
        qputenv("SDL_AUDIODRIVER", "dummy");
    }
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
