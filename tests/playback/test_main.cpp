#include <gtest/gtest.h>

#include <dlfcn.h>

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
    // The tests unload the engine, and SDL with it, as the player does at exit. SDL keeps a few
    // blocks until the process ends; keeping SDL mapped lets the leak checker still see them.
    dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NODELETE);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
