#include <gtest/gtest.h>

#include <cstdlib>

// The player makes its own application object; the flows run on Qt's offscreen platform and
// SDL's dummy audio driver unless the caller chose others.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    return RUN_ALL_TESTS();
}
