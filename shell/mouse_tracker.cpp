#include "shell/mouse_tracker.h"

#include <utility>

#include "platform/mouse.h"

namespace {

bool Pressed(const MouseInput& input, int key) {
    return input.keyState(key) != 0;
}

TrackerResult PrimaryCheck(MouseTracker& t, WindowHandle w, const MouseInput& input) {
    t.lastEvent = TrackerResult::Nothing;
    TrackerResult result = TrackerResult::Nothing;
    if (input.activeWindow() == w) {
        t.point = input.cursorPos();
        WindowHandle h = input.windowFromPoint(t.point);
        if (h != t.hoverWindow) {
            t.hoverWindow = h;
            t.moved = 1;
        }
        if (t.held == HeldButton::None && Pressed(input, t.primaryKey)) {
            t.targetWindow = h;
            t.held = HeldButton::Primary;
            result = TrackerResult::PrimaryPress;
        } else if (t.held == HeldButton::Primary && !Pressed(input, t.primaryKey)) {
            result = h == t.targetWindow ? TrackerResult::PrimaryClick : TrackerResult::Nothing;
            t.held = HeldButton::None;
        }
    }
    if (t.suppress > 0) {
        result = TrackerResult::Nothing;
        --t.suppress;
    }
    t.lastEvent = result;
    return result;
}

TrackerResult SecondaryCheck(MouseTracker& t, WindowHandle w, const MouseInput& input) {
    t.lastEvent = TrackerResult::Nothing;
    TrackerResult result = TrackerResult::Nothing;
    if (input.activeWindow() == w) {
        t.point = input.cursorPos();
        WindowHandle h = input.windowFromPoint(t.point);
        if (t.held == HeldButton::None && Pressed(input, t.secondaryKey)) {
            t.targetWindow = h;
            t.held = HeldButton::Secondary;
            input.injectLeft(MOUSEEVENTF_LEFTDOWN);
            result = TrackerResult::SecondaryPress;
        } else if (t.held == HeldButton::Secondary && !Pressed(input, t.secondaryKey)) {
            result = h == t.targetWindow ? TrackerResult::SecondaryClick : TrackerResult::Nothing;
            input.injectLeft(MOUSEEVENTF_LEFTUP);
            // The injected press and release must not come back as a primary press and click.
            t.suppress = 2;
            t.held = HeldButton::None;
        }
    }
    t.lastEvent = result;
    return result;
}

TrackerResult HoverCheck(MouseTracker& t, const MouseInput& input) {
    t.lastEvent = TrackerResult::Nothing;
    const int moved = std::exchange(t.moved, 0);
    WindowHandle h = input.windowFromPoint(t.point);
    TrackerResult result;
    if (h == t.targetWindow) {
        // Whether the pointer moved comes back as 1, which reads as a primary press; every
        // getter reports none for it, as lastEvent stays Nothing.
        return moved != 0 ? TrackerResult::PrimaryPress : TrackerResult::Nothing;
    } else if (h != t.lastSeenWindow) {
        t.lastSeenWindow = h;
        result = TrackerResult::Leave;
    } else {
        t.targetWindow = h;
        result = TrackerResult::Enter;
    }
    t.lastEvent = result;
    return result;
}

}  // namespace

TrackerResult PollMouseTracker(MouseTracker& tracker, WindowHandle w, const MouseInput& input) {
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
        if (!Pressed(input, tracker.secondaryKey) && tracker.held == HeldButton::Secondary) {
            // The right button went up after w stopped being active: the left press injected
            // for it is released all the same, or the left button would stay down for good
            // (and the window would follow the pointer over its background).
            input.injectLeft(MOUSEEVENTF_LEFTUP);
            tracker.suppress = 2;
            tracker.held = HeldButton::None;
        }
    }
    if (const TrackerResult result = PrimaryCheck(tracker, w, input);
        result != TrackerResult::Nothing) {
        return result;
    }
    if (const TrackerResult result = SecondaryCheck(tracker, w, input);
        result != TrackerResult::Nothing) {
        return result;
    }
    return HoverCheck(tracker, input);
}

WindowHandle TrackerPressedWindow(MouseTracker& tracker) {
    const TrackerResult last = std::exchange(tracker.lastEvent, TrackerResult::Nothing);
    bool pressed = last == TrackerResult::PrimaryPress || last == TrackerResult::SecondaryPress;
    return pressed && tracker.held != HeldButton::None ? tracker.targetWindow : nullptr;
}

WindowHandle TrackerReleasedWindow(MouseTracker& tracker) {
    const TrackerResult last = std::exchange(tracker.lastEvent, TrackerResult::Nothing);
    bool clicked = last == TrackerResult::PrimaryClick || last == TrackerResult::SecondaryClick;
    return clicked && tracker.held == HeldButton::None ? tracker.targetWindow : nullptr;
}

WindowHandle TrackerHoverWindow(MouseTracker& tracker) {
    const TrackerResult last = std::exchange(tracker.lastEvent, TrackerResult::Nothing);
    if (last == TrackerResult::Enter) {
        return tracker.hoverWindow;
    }
    return last == TrackerResult::Leave ? tracker.targetWindow : nullptr;
}
