#include "shell/mouse_tracker.h"

#include <utility>

#include "platform/mouse.h"

namespace {

bool Pressed(const MouseInput& input, int key) {
    return input.keyState(key) != 0;
}

int PrimaryCheck(MouseTracker& t, WindowHandle w, const MouseInput& input) {
    t.lastEvent = kTrackerNothing;
    int result = kTrackerNothing;
    if (input.activeWindow() == w) {
        t.point = input.cursorPos();
        WindowHandle h = input.windowFromPoint(t.point);
        if (h != t.hoverWindow) {
            t.hoverWindow = h;
            t.moved = 1;
        }
        if (t.held == 0 && Pressed(input, t.primaryKey)) {
            t.targetWindow = h;
            t.held = 1;
            result = kTrackerPrimaryPress;
        } else if (t.held == 1 && !Pressed(input, t.primaryKey)) {
            result = h == t.targetWindow ? kTrackerPrimaryClick : kTrackerNothing;
            t.held = 0;
        }
    }
    if (t.suppress > 0) {
        result = kTrackerNothing;
        --t.suppress;
    }
    t.lastEvent = result;
    return result;
}

int SecondaryCheck(MouseTracker& t, WindowHandle w, const MouseInput& input) {
    t.lastEvent = kTrackerNothing;
    int result = kTrackerNothing;
    if (input.activeWindow() == w) {
        t.point = input.cursorPos();
        WindowHandle h = input.windowFromPoint(t.point);
        if (t.held == 0 && Pressed(input, t.secondaryKey)) {
            t.targetWindow = h;
            t.held = 2;
            input.injectLeft(MOUSEEVENTF_LEFTDOWN);
            result = kTrackerSecondaryPress;
        } else if (t.held == 2 && !Pressed(input, t.secondaryKey)) {
            result = h == t.targetWindow ? kTrackerSecondaryClick : kTrackerNothing;
            input.injectLeft(MOUSEEVENTF_LEFTUP);
            // The injected press and release must not come back as a primary press and click.
            t.suppress = 2;
            t.held = 0;
        }
    }
    t.lastEvent = result;
    return result;
}

int HoverCheck(MouseTracker& t, const MouseInput& input) {
    t.lastEvent = kTrackerNothing;
    int moved = std::exchange(t.moved, 0);
    WindowHandle h = input.windowFromPoint(t.point);
    int result;
    if (h == t.targetWindow) {
        // Every getter reports none for this result: lastEvent stays 0.
        return moved;
    } else if (h != t.lastSeenWindow) {
        t.lastSeenWindow = h;
        result = kTrackerLeave;
    } else {
        t.targetWindow = h;
        result = kTrackerEnter;
    }
    t.lastEvent = result;
    return result;
}

}  // namespace

int PollMouseTracker(MouseTracker& tracker, WindowHandle w, const MouseInput& input) {
    if (tracker.primaryKey == 0) {
        bool swapped = input.systemMetrics(SM_SWAPBUTTON) != 0;
        tracker.primaryKey = swapped ? VK_RBUTTON : VK_LBUTTON;
        tracker.secondaryKey = swapped ? VK_LBUTTON : VK_RBUTTON;
    }
    if (input.activeWindow() != w) {
        // Presses made while w is not active (on another window, in another program) are not
        // watched: read now, so that the "pressed since" latch does not hand them to a later
        // poll as fresh ones once w is active (a right click on the list would come back as
        // an injected left click wherever the pointer then is).
        input.keyState(tracker.primaryKey);
        if (!Pressed(input, tracker.secondaryKey) && tracker.held == 2) {
            // The right button went up after w stopped being active: the left press injected
            // for it is released all the same, or the left button would stay down for good
            // (and the window would follow the pointer over its background).
            input.injectLeft(MOUSEEVENTF_LEFTUP);
            tracker.suppress = 2;
            tracker.held = 0;
        }
    }
    if (int result = PrimaryCheck(tracker, w, input)) {
        return result;
    }
    if (int result = SecondaryCheck(tracker, w, input)) {
        return result;
    }
    return HoverCheck(tracker, input);
}

WindowHandle TrackerPressedWindow(MouseTracker& tracker) {
    int last = std::exchange(tracker.lastEvent, 0);
    bool pressed = last == kTrackerPrimaryPress || last == kTrackerSecondaryPress;
    return pressed && tracker.held != 0 ? tracker.targetWindow : nullptr;
}

WindowHandle TrackerReleasedWindow(MouseTracker& tracker) {
    int last = std::exchange(tracker.lastEvent, 0);
    bool clicked = last == kTrackerPrimaryClick || last == kTrackerSecondaryClick;
    return clicked && tracker.held == 0 ? tracker.targetWindow : nullptr;
}

WindowHandle TrackerHoverWindow(MouseTracker& tracker) {
    int last = std::exchange(tracker.lastEvent, 0);
    if (last == kTrackerEnter) {
        return tracker.hoverWindow;
    }
    return last == kTrackerLeave ? tracker.targetWindow : nullptr;
}
