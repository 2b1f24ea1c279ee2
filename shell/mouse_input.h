#pragma once
// The system calls the mouse tracker reads: the platform's in the player, scripted ones in tests.

#include "platform/geometry.h"
#include "platform/window.h"

struct MouseInput {
    WindowHandle (*activeWindow)();
    Point (*cursorPos)();
    WindowHandle (*windowFromPoint)(Point);
    short (*keyState)(int virtualKey);
    int (*systemMetrics)(int index);
    void (*injectLeft)(unsigned flags);  // MOUSEEVENTF_LEFTDOWN or MOUSEEVENTF_LEFTUP
};

const MouseInput& PlatformMouseInput();
