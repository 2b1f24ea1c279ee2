#pragma once
// Input as the desktop would give it, for tests of every layer: the events go through the same
// path as real ones (the window system's event, then our message queue and button state).

#include <optional>

#include "platform/geometry.h"
#include "platform/window.h"

// Puts the pointer at a screen point and delivers the move to our window there.
void SyntheticMouseMove(Point screen);

// Presses or releases a button (VK_LBUTTON, VK_RBUTTON) at the current pointer position, the
// given time after the previous input. By default that is far apart: never a double click.
constexpr int kSyntheticApart = 10000;
void SyntheticMouseButton(int virtualKey, bool down, int millisecondsLater = kSyntheticApart);

// A full double click at the pointer: press, release, second press (reported as the double
// click), release.
void SyntheticDoubleClick(int virtualKey);

// A mouse message (WM_LBUTTONUP, WM_RBUTTONUP, WM_LBUTTONDBLCLK, ...) on a tray icon of ours.
bool SyntheticTrayMouse(WindowHandle owner, int iconId, unsigned mouseMessage);

// The window manager's close command on a top-level window.
void SyntheticCloseRequest(WindowHandle window);

// The taskbar's restore of a minimized top-level window.
void SyntheticTaskbarRestore(WindowHandle window);

// Makes IsTrayAvailable answer as a desktop with (or without) a tray would; std::nullopt lets
// the desktop answer again.
void SyntheticTrayAvailable(std::optional<bool> available);
