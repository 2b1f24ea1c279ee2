#pragma once
// Window animations (AnimateWindow). They block for their whole duration, letting the window
// system repaint but dispatching nothing (messages wait in the queue).

#include "platform/window.h"

constexpr unsigned AW_VER_POSITIVE = 0x00000004;  // roll or slide from top to bottom
constexpr unsigned AW_VER_NEGATIVE = 0x00000008;  // roll or slide from bottom to top
constexpr unsigned AW_HIDE = 0x00010000;
constexpr unsigned AW_ACTIVATE = 0x00020000;
constexpr unsigned AW_BLEND = 0x00080000;  // fade; only for showing

// AW_BLEND (with AW_ACTIVATE): shows the window fading from transparent to opaque over the time
// (opacity needs a compositor to be seen). AW_HIDE with AW_VER_NEGATIVE: hides the window rolling
// its bottom edge up to its top edge. False when the window is already in the target state.
bool AnimateWindow(WindowHandle window, int milliseconds, unsigned flags);
