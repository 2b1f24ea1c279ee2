#pragma once
// The system calls the mouse tracker reads: the platform's in the player, scripted ones in tests.

#include <functional>

#include "platform/geometry.h"
#include "platform/window.h"

// Plain function pointers, cheap to copy every tick; only the cursor read carries state (the
// player's tick gives the point it read once).
struct MouseInput {
    WindowHandle (*activeWindow)();
    std::function<Point()> cursorPos;
    WindowHandle (*windowFromPoint)(Point);
    short (*keyState)(int virtualKey);
    int (*systemMetrics)(int index);
    void (*injectLeft)(unsigned flags);  // MOUSEEVENTF_LEFTDOWN or MOUSEEVENTF_LEFTUP
};

const MouseInput& PlatformMouseInput();
