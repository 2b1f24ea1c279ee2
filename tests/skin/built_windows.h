#pragma once
// The three windows built as start-up builds them, once per test suite, and taken down after.

#include <gtest/gtest.h>

#include "platform/window.h"
#include "playback/player_state.h"
#include "playback/skin_hooks.h"
#include "playback/transport.h"
#include "skin/build_windows.h"
#include "skin/image_catalogue.h"
#include "skin/info_window.h"
#include "skin/windows.h"

inline void BuildAllWindows() {
    ResetPlayerState();
    MakeSkinImage(ImageId::InfoTab, Picture::InfoTabNormal);  // start-up decodes it early
    BuildWindows();
    BuildInfoWindow(0, 0);
}

inline void DestroyAllWindows() {
    for (const WindowHandle window : {skinWindows.main, skinWindows.playlist, skinWindows.info}) {
        if (window != nullptr) {
            DestroyWindow(window);
        }
    }
    skinWindows = SkinWindows{};
    skinHooks = SkinHooks{};
    ReleaseAllSkinImages();
    ResetPlayerState();
}

// A suite whose tests share the three windows: built before its first test, taken down after its
// last.
class BuiltWindowsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { BuildAllWindows(); }
    static void TearDownTestSuite() { DestroyAllWindows(); }
};

// The control's rectangle in its top-level window's client pixels.
inline Rect ClientRectOf(WindowHandle control) {
    const Rect screen = GetWindowRect(control);
    const Point topLeft = ScreenToClient(GetAncestor(control), {screen.left, screen.top});
    return {topLeft.x, topLeft.y, topLeft.x + RectWidth(screen), topLeft.y + RectHeight(screen)};
}
