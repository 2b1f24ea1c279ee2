#include <gtest/gtest.h>

#include <dlfcn.h>

#include <QApplication>
#include <cstdlib>

#include "platform/application.h"

// The one main of the program's test suites. Tests run on Qt's offscreen platform and SDL's dummy
// audio driver unless the caller chose others (CTest's discovery step runs without the tests'
// environment). Each suite says what it needs of the application object (zolva_add_test's MAIN):
//   ZOLVA_TEST_MAIN_PLATFORM: the platform layer, started around the tests as the player starts it;
//   ZOLVA_TEST_MAIN_PLAYER: nothing, since the player under test starts the platform itself;
//   ZOLVA_TEST_MAIN_APP: a bare application object, which the list box and the dialogs need.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The tests unload the engine, and SDL with it, as the player does at exit. SDL keeps a few
    // blocks until the process ends; keeping SDL mapped lets the leak checker still see them.
    dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NODELETE);
#if defined(ZOLVA_TEST_MAIN_PLATFORM)
    StartPlatform(argc, argv);
    const int result = RUN_ALL_TESTS();
    StopPlatform();
    return result;
#elif defined(ZOLVA_TEST_MAIN_PLAYER)
    return RUN_ALL_TESTS();
#else
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
#endif
}
