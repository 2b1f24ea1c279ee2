#pragma once
// PollEvent: the one event a tick takes, never waiting. The three windows' procedures queue
// their moves, resizes, background repaints, activations and close requests as window events,
// which come out first; otherwise one waiting message is dispatched and what it produced is
// reported. The event window is the WindowId of the window the latest event belongs to.

#include <deque>

#include "platform/control_access.h"
#include "platform/window.h"

enum class EventKind {
    None,
    Control,  // id: ControlId; click
    Menu,     // id: MenuItemId
    Tray,     // click: the release or double click on the icon
    Message,  // message: any other message number (WM_LBUTTONDOWN, WM_KEYDOWN, ...)
    Window,   // windowEvent, of the event window, from the queue
    Action,   // id: ControlId; action, value: a press or a value set without the mouse
};

// What a control or the tray icon reports: a left or right click (on the tray icon, the button's
// release), a left or right double click, or another notification (a list's selection change).
enum class ClickKind { Left, Right, LeftDouble, RightDouble, Other };

enum class WindowEventKind { Move, Size, Background, Activate, Close };

struct TickEvent {
    EventKind kind = EventKind::None;
    int id = 0;
    ClickKind click = ClickKind::Other;
    AccessAction action = AccessAction::Press;
    long long value = 0;
    // WM_KEYDOWN: the key (VK_) and the modifiers held (KEY_), and the window it came to.
    int key = 0;
    LParam keyModifiers = 0;
    int keyWindow = 0;
    // The message the poll took, for every kind it produced: a control turns a mouse message
    // into its control event, and the steps that watch the mouse still see the message itself.
    unsigned message = 0;
    WindowEventKind windowEvent = WindowEventKind::Move;
};

// The window events that the three windows' procedures queued, oldest first, and the event
// window. The tick owns it; each window's procedure finds it through a property of the window,
// so it must outlive the windows it is installed on.
struct EventQueue {
    struct WindowEvent {
        WindowEventKind kind;
        int windowId;
        friend bool operator==(const WindowEvent&, const WindowEvent&) = default;
    };
    std::deque<WindowEvent> waiting;
    // The WindowId of the window of the last queued event returned, or of the top-level window
    // whose own procedure handled the latest message; it keeps its value through ticks without
    // messages.
    int eventWindow = 0;
};

// Puts the queueing procedure in front of the window's procedure chain, queueing into queue.
void InstallEventProcedure(WindowHandle window, EventQueue& queue);

TickEvent PollEvent(EventQueue& queue);

// Every waiting message is dispatched so that the windows repaint; the events they produce for
// the queue that window's procedure feeds are dropped. For the slides.
void DrainEvents(WindowHandle window);

// The message the tick took, whichever window or control it was addressed to and whether or
// not it became a control event (a press on a fader, a double click on the banner); 0 when the
// tick took none or a queued window event.
inline unsigned MessageOf(const TickEvent& event) {
    return event.message;
}
