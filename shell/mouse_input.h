#pragma once
// The system calls the mouse tracker reads: the platform's in the player, scripted ones in tests.

#include <functional>

#include "platform/geometry.h"
#include "platform/window.h"

struct MouseInput {
    std::function<WindowHandle()> activeWindow;
    std::function<Point()> cursorPos;  // the player's tick gives the point it read once
    std::function<WindowHandle(Point)> windowFromPoint;
    std::function<short(int virtualKey)> keyState;
    std::function<int(int index)> systemMetrics;
    std::function<void(unsigned flags)> injectLeft;  // MOUSEEVENTF_LEFTDOWN or MOUSEEVENTF_LEFTUP
};

const MouseInput& PlatformMouseInput();
