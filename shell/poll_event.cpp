#include "shell/poll_event.h"

#include <deque>
#include <utility>
#include <vector>

#include "platform/message.h"

namespace {

struct WindowEvent {
    WindowEventKind kind;
    int windowId;
    friend bool operator==(const WindowEvent&, const WindowEvent&) = default;
};

std::deque<WindowEvent> windowEvents;
std::vector<std::pair<WindowHandle, WindowProcedure>> replacedProcedures;

void Queue(WindowEvent event) {
    // A burst of the same event (a drag's moves, repaints) waits as one.
    if (windowEvents.empty() || !(windowEvents.back() == event)) {
        windowEvents.push_back(event);
    }
}

LResult EventProcedure(WindowHandle window, unsigned message, WParam wParam, LParam lParam) {
    const int id = GetDlgCtrlID(window);
    eventWindow = id;
    switch (message) {
        case WM_MOVE:
            Queue({WindowEventKind::Move, id});
            break;
        case WM_SIZE:
            if (wParam != SIZE_MINIMIZED) {
                Queue({WindowEventKind::Size, id});
            }
            break;
        case WM_ERASEBKGND:
            Queue({WindowEventKind::Background, id});
            break;
        case WM_ACTIVATE:
            Queue({WindowEventKind::Activate, id});
            break;
        case WM_CLOSE:
            Queue({WindowEventKind::Close, id});
            break;
        default:
            break;
    }
    for (const auto& [handle, replaced] : replacedProcedures) {
        if (handle == window) {
            return CallWindowProc(replaced, window, message, wParam, lParam);
        }
    }
    return DefWindowProc(window, message, wParam, lParam);
}

int TrayKind(int mouseMessage) {
    switch (mouseMessage) {
        case WM_LBUTTONUP:
            return 0;
        case WM_RBUTTONUP:
            return 1;
        case WM_LBUTTONDBLCLK:
            return 2;
        case WM_RBUTTONDBLCLK:
            return 3;
        default:
            return -1;
    }
}

}  // namespace

void InstallEventProcedure(WindowHandle window) {
    if (window != nullptr) {
        replacedProcedures.emplace_back(window, SetWindowProcedure(window, EventProcedure));
    }
}

TickEvent PollEvent() {
    TickEvent event;
    if (!windowEvents.empty()) {
        const WindowEvent queued = windowEvents.front();
        windowEvents.pop_front();
        eventWindow = queued.windowId;
        event.kind = EventKind::Window;
        event.windowEvent = queued.kind;
        event.windowId = queued.windowId;
        return event;
    }
    const PollResult poll = PollMessage();
    if (!poll.taken) {
        return event;
    }
    const Notification& produced = poll.produced;
    event.message = poll.message.message;
    switch (produced.kind) {
        case NotificationKind::Control:
            event.kind = EventKind::Control;
            event.id = produced.id;
            event.code = produced.code;
            break;
        case NotificationKind::Menu:
            event.kind = EventKind::Menu;
            event.id = produced.id;
            break;
        case NotificationKind::Tray:
            if (const int kind = TrayKind(produced.code); kind >= 0) {
                event.kind = EventKind::Tray;
                event.code = kind;
            }
            break;
        case NotificationKind::None:
            event.kind = EventKind::Message;
            break;
    }
    return event;
}

void DrainEvents() {
    const std::size_t before = windowEvents.size();
    DrainMessages();
    windowEvents.erase(windowEvents.begin() + static_cast<std::ptrdiff_t>(before),
                       windowEvents.end());
}

void ResetEvents() {
    windowEvents.clear();
    replacedProcedures.clear();
    eventWindow = 0;
}

int CountWindowEvents() {
    return static_cast<int>(windowEvents.size());
}
