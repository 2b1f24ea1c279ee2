/*
 * Binds the mouse tracker's input calls to the platform's own, in one table built on the first
 * call and shared by reference.
 */
#include "shell/mouse_input.h"

#include "platform/mouse.h"

const MouseInput& PlatformMouseInput() {
    static const MouseInput input{
        [] { return GetActiveWindow(); },
        [] { return GetCursorPos(); },
        [](Point p) { return WindowFromPoint(p); },
        [](int key) { return GetAsyncKeyState(key); },
        [](int index) { return GetSystemMetrics(index); },
        [](unsigned flags) { mouse_event(flags, 0, 0); },
    };
    return input;
}
