/*
 * Turns window messages into events that the caller takes one at a time. A procedure installed on
 * a window notes moves, sizes, repaints, activation and closing in an EventQueue, then hands the
 * message on to the procedure it replaced. PollEvent serves that queue first and asks for a new
 * message only when it is empty, so a window event queued while a message is handled comes out on
 * a later call.
 */
#include "shell/poll_event.h"

#include <cstddef>

#include "platform/message.h"
#include "platform/window_property.h"

namespace {

using WindowEvent = EventQueue::WindowEvent;

// The properties the queueing procedure leaves on each window it is installed on.
constexpr char kQueueProperty[] = "eventqueue";
constexpr char kReplacedProperty[] = "eventnextproc";

EventQueue* QueueOf(WindowHandle window) {
    return static_cast<EventQueue*>(GetProp(window, kQueueProperty));
}

// Only the last waiting event is compared, so order survives: Move, Move, Size, Move from one
// window waits as Move, Size, Move.
void Queue(EventQueue& queue, WindowEvent event) {
    // A burst of the same event (a drag's moves, repaints) waits as one.
    if (queue.waiting.empty() || !(queue.waiting.back() == event)) {
        queue.waiting.push_back(event);
    }
}

LResult EventProcedure(WindowHandle window, unsigned message, WParam wParam, LParam lParam) {
    EventQueue* queue = QueueOf(window);
    if (queue == nullptr) {
        return DefWindowProc(window, message, wParam, lParam);
    }
    const int id = GetDlgCtrlID(window);
    queue->eventWindow = id;
    switch (message) {
        case WM_MOVE:
            Queue(*queue, {WindowEventKind::Move, id});
            break;
        case WM_SIZE:
            if (wParam != SIZE_MINIMIZED) {
                Queue(*queue, {WindowEventKind::Size, id});
            }
            break;
        case WM_ERASEBKGND:
            Queue(*queue, {WindowEventKind::Background, id});
            break;
        case WM_ACTIVATE:
            Queue(*queue, {WindowEventKind::Activate, id});
            break;
        case WM_CLOSE:
            Queue(*queue, {WindowEventKind::Close, id});
            break;
        default:
            break;
    }
    // Queued messages are passed on too, WM_CLOSE among them: the queue only observes, and the
    // replaced procedure still gives the result.
    const auto replaced = reinterpret_cast<WindowProcedure>(GetProp(window, kReplacedProperty));
    return CallWindowProc(replaced, window, message, wParam, lParam);
}

// Single clicks count on release; a button-down gives Other, for which PollEvent reports no tray
// event.
ClickKind TrayClick(int mouseMessage) {
    switch (mouseMessage) {
        case WM_LBUTTONUP:
            return ClickKind::Left;
        case WM_RBUTTONUP:
            return ClickKind::Right;
        case WM_LBUTTONDBLCLK:
            return ClickKind::LeftDouble;
        case WM_RBUTTONDBLCLK:
            return ClickKind::RightDouble;
        default:
            return ClickKind::Other;
    }
}

ClickKind ControlClick(int code) {
    switch (code) {
        case CN_LEFTCLICK:
            return ClickKind::Left;
        case CN_RIGHTCLICK:
            return ClickKind::Right;
        case CN_LEFTDOUBLECLICK:
            return ClickKind::LeftDouble;
        case CN_RIGHTDOUBLECLICK:
            return ClickKind::RightDouble;
        default:
            return ClickKind::Other;
    }
}

}  // namespace

// The window keeps a bare pointer to the queue, which must therefore outlive its use there.
// Install once per window: a second call would store EventProcedure as the procedure it replaced,
// and a message would then call it again without end.
void InstallEventProcedure(WindowHandle window, EventQueue& queue) {
    if (window == nullptr) {
        return;
    }
    // The queue first: the procedure runs from the moment it is installed.
    SetProp(window, kQueueProperty, &queue);
    const WindowProcedure replaced = SetWindowProcedure(window, EventProcedure);
    SetProp(window, kReplacedProperty, reinterpret_cast<void*>(replaced));
}

TickEvent PollEvent(EventQueue& queue) {
    TickEvent event;
    if (!queue.waiting.empty()) {
        const WindowEvent queued = queue.waiting.front();
        queue.waiting.pop_front();
        // Each message seen since the event was queued has set eventWindow to its own window, so
        // the id kept with the event is put back.
        queue.eventWindow = queued.windowId;
        event.kind = EventKind::Window;
        event.windowEvent = queued.kind;
        return event;
    }
    const PollResult poll = PollMessage();
    if (!poll.taken) {
        return event;
    }
    const Notification& produced = poll.produced;
    event.message = poll.message.message;
    if (event.message == WM_KEYDOWN) {
        event.key = static_cast<int>(poll.message.wParam);
        event.keyModifiers = poll.message.lParam;
        event.keyWindow = GetDlgCtrlID(GetAncestor(poll.message.window));
    }
    switch (produced.kind) {
        case NotificationKind::Control:
            event.kind = EventKind::Control;
            event.id = produced.id;
            event.click = ControlClick(produced.code);
            break;
        case NotificationKind::Menu:
            event.kind = EventKind::Menu;
            event.id = produced.id;
            break;
        case NotificationKind::Tray:
            if (const ClickKind click = TrayClick(produced.code); click != ClickKind::Other) {
                event.kind = EventKind::Tray;
                event.click = click;
            }
            break;
        case NotificationKind::Action:
            event.kind = EventKind::Action;
            event.id = produced.id;
            event.action = static_cast<AccessAction>(produced.code);
            event.value = produced.value;
            break;
        case NotificationKind::None:
            event.kind = EventKind::Message;
            break;
    }
    return event;
}

// Drops what the drained messages queued and keeps what waited before: with 2 events waiting and 3
// added by the drain, the last 3 are erased. The count is from the front, so nothing may take
// events off the queue meanwhile.
void DrainEvents(WindowHandle window) {
    EventQueue* queue = QueueOf(window);
    const std::size_t before = queue != nullptr ? queue->waiting.size() : 0;
    DrainMessages();
    if (queue != nullptr) {
        queue->waiting.erase(queue->waiting.begin() + static_cast<std::ptrdiff_t>(before),
                             queue->waiting.end());
    }
}
