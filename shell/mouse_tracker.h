#pragma once
// The MouseTracker: what the mouse does over the program's windows, read once per tick from the
// raw button states and the window under the cursor rather than from window messages. While the
// watched window is active it also turns the right button into the left one by injecting left
// presses and releases; presses made while it is not active are never reported.

#include "platform/geometry.h"
#include "platform/window.h"
#include "shell/mouse_input.h"

// What one poll found, numbered as the design's results.
enum class TrackerResult {
    Nothing = 0,
    PrimaryPress = 1,
    PrimaryClick = 2,
    SecondaryPress = 3,
    SecondaryClick = 4,
    Enter = 5,
    Leave = 6,
};

// The button a press holds.
enum class HeldButton { None, Primary, Secondary };

struct MouseTracker {
    WindowHandle hoverWindow = nullptr;   // under the cursor at the last primary check
    WindowHandle targetWindow = nullptr;  // where the last press began, or last entered
    HeldButton held = HeldButton::None;
    int primaryKey = 0;  // virtual keys, read at the first poll
    int secondaryKey = 0;
    int moved = 0;     // hoverWindow changed and no hover check has run since
    int suppress = 0;  // coming polls whose primary result is dropped
    WindowHandle lastSeenWindow = nullptr;
    TrackerResult lastEvent = TrackerResult::Nothing;  // consumed by the first getter
    Point point;  // the cursor as last read by a primary or secondary check
};

// Runs the primary, secondary and hover checks for the top-level window w; the first result that
// is not Nothing.
TrackerResult PollMouseTracker(MouseTracker& tracker, WindowHandle w, const MouseInput& input);

// Each getter consumes the last result, so only the first one after a poll can name a window.
WindowHandle TrackerPressedWindow(MouseTracker& tracker);
WindowHandle TrackerReleasedWindow(MouseTracker& tracker);
// The entered window, or for a leave the window being left.
WindowHandle TrackerHoverWindow(MouseTracker& tracker);
