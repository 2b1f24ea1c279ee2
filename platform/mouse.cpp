// The mouse: what the window system's mouse input becomes, button state, hit testing,
// confinement, capture, leave tracking and cursor shapes.

#include "platform/mouse.h"

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QStyleHints>
#include <QWindow>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "platform/message.h"
#include "platform/synthetic_input.h"
#include "platform/window_record.h"

using namespace platform_internal;

namespace {

struct MouseState {
    int down = 0;   // VK bits of the buttons held
    int latch = 0;  // VK bits pressed since their last query
    // The left button is down by an injected press, which stands in for the right button.
    bool leftInjected = false;
    std::optional<Rect> clip;
    WindowRecord* capture = nullptr;
    WindowRecord* leaveTracked = nullptr;
    // Where the pointer was last seen. Asking the X server is a round trip, and the main loop
    // reads the cursor two hundred times a second; input events tell us the point for free
    // while the pointer is over our windows or a button is held (the server then grabs the
    // pointer for us). Outside our windows only "not over ours" matters, which a read at the
    // leave settles; the server is asked again at the latest after kPointerRefreshMs.
    std::optional<Point> pointer;
    std::int64_t pointerSeenMs = 0;
    // The window system's time of the latest press of a button by the user, and the last
    // injected press that could begin a double click (mouse_event).
    std::uint32_t userPressTime = 0;
    struct InjectedPress {
        std::uint32_t time = 0;
        Point at;
        WindowRecord* window = nullptr;
    };
    std::optional<InjectedPress> injectedPress;
};

constexpr std::int64_t kPointerRefreshMs = 1000;

// A clock read every tick: the coarse clock (a few milliseconds fine) costs a memory read where
// the precise one asks the hypervisor's clock, and the pointer's age needs no more.
std::int64_t CoarseMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

MouseState& State() {
    static MouseState state;
    return state;
}

int BitOf(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return VK_LBUTTON;
        case Qt::RightButton:
            return VK_RBUTTON;
        case Qt::MiddleButton:
            return VK_MBUTTON;
        default:
            return 0;
    }
}

WParam HeldFlags() {
    const int down = State().down;
    return ((down & VK_LBUTTON) ? MK_LBUTTON : 0) | ((down & VK_RBUTTON) ? MK_RBUTTON : 0) |
           ((down & VK_MBUTTON) ? MK_MBUTTON : 0);
}

Point Clamp(Point p, const Rect& r) {
    return {std::clamp(p.x, r.left, std::max(r.left, r.right - 1)),
            std::clamp(p.y, r.top, std::max(r.top, r.bottom - 1))};
}

// The deepest visible, enabled control holding the client point, or the window itself.
WindowRecord* HitTest(WindowRecord* window, Point client) {
    for (auto it = window->children.rbegin(); it != window->children.rend(); ++it) {
        WindowRecord* child = *it;
        if (child->visible && child->enabled && PtInRect(child->rect, client)) {
            return HitTest(child, {client.x - child->rect.left, client.y - child->rect.top});
        }
    }
    return window;
}

// The top-level window under a screen point: the highest of those shown, enabled and not
// minimized.
WindowRecord* TopLevelAt(Point screen) {
    WindowRecord* best = nullptr;
    for (WindowRecord* r : TopLevelPopups()) {
        if (!r->visible || !r->enabled || (r->shownState & Qt::WindowMinimized) ||
            !PtInRect(r->rect, screen)) {
            continue;
        }
        if (best == nullptr || r->topmost > best->topmost ||
            (r->topmost == best->topmost && r->stackOrder > best->stackOrder)) {
            best = r;
        }
    }
    return best;
}

void NotePointer(Point screen) {
    MouseState& s = State();
    s.pointer = screen;
    s.pointerSeenMs = CoarseMilliseconds();
}

Point AskServerForPointer() {
    const QPoint pos = QCursor::pos();
    const Point p{pos.x(), pos.y()};
    NotePointer(p);
    return p;
}

// The tick asks about the same still pointer several times, and again every few milliseconds:
// the walk through the windows and their controls is made once until something moves, shows,
// hides, is enabled or disabled, minimized or restored, or a window is made or destroyed.
struct RememberedHit {
    const WindowRecord* window = nullptr;
    Point at{};
    unsigned layout = 0;
    WindowRecord* hit = nullptr;

    template <typename Walk>
    WindowRecord* Answer(const WindowRecord* in, Point point, Walk walk) {
        if (window != in || !(at == point) || layout != layoutChanges) {
            *this = {in, point, layoutChanges, walk()};
        }
        return hit;
    }
};

Point KnownPointer() {
    const MouseState& s = State();
    if (!s.pointer || CoarseMilliseconds() - s.pointerSeenMs >= kPointerRefreshMs) {
        return AskServerForPointer();
    }
    return *s.pointer;
}

void CheckLeave(Point screen) {
    MouseState& s = State();
    if (s.leaveTracked != nullptr && WindowFromPoint(screen) != s.leaveTracked) {
        WindowRecord* left = s.leaveTracked;
        s.leaveTracked = nullptr;
        Enqueue({left, WM_MOUSELEAVE, 0, 0});
    }
}

// Sees the window system's mouse input once per event, at the native window, before Qt hands
// it on to the widgets.
class InputFilter : public QObject {
  public:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseMove:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
                if (receiver->isWindowType() && RecordOfQWindow(receiver) != nullptr) {
                    HandleMouse(static_cast<QMouseEvent*>(event));
                } else if (receiver->isWindowType()) {
                    // A menu or dialog has the pointer: once it closes, no event of ours has
                    // said where the pointer went, so the next read asks.
                    ForgetPointer();
                }
                break;
            case QEvent::Enter:
                // Also when a window of ours appears or moves under a still pointer.
                if (receiver->isWindowType() && RecordOfQWindow(receiver) != nullptr) {
                    const QPoint global =
                        static_cast<QEnterEvent*>(event)->globalPosition().toPoint();
                    NotePointer({global.x(), global.y()});
                }
                break;
            case QEvent::Leave:
                if (receiver->isWindowType() && RecordOfQWindow(receiver) != nullptr) {
                    AskServerForPointer();  // from here on no event tells where it goes
                    CheckLeave(GetCursorPos());
                    // For the desktop or another program's window: no move of ours follows.
                    TooltipPointerOver(WindowFromPoint(GetCursorPos()));
                }
                break;
            case QEvent::ToolTip:
                if (receiver->isWidgetType()) {
                    return TooltipEvent(static_cast<QWidget*>(receiver), event);
                }
                break;
            default:
                break;
        }
        return false;
    }

  private:
    static void HandleMouse(QMouseEvent* event) {
        const QPoint global = event->globalPosition().toPoint();
        const Point screen{global.x(), global.y()};
        const bool press = event->type() == QEvent::MouseButtonPress ||
                           event->type() == QEvent::MouseButtonDblClick;
        if (press && injectingInput == 0) {
            State().userPressTime = static_cast<std::uint32_t>(event->timestamp());
        }
        switch (event->type()) {
            case QEvent::MouseMove:
                MouseInput(MouseAction::Move, Qt::NoButton, screen);
                break;
            case QEvent::MouseButtonPress:
                // The second press of a double click is reported by the double-click event.
                if (!(event->flags() & Qt::MouseEventCreatedDoubleClick)) {
                    MouseInput(injectedDoubleClick ? MouseAction::DoubleClick : MouseAction::Press,
                               event->button(), screen);
                }
                break;
            case QEvent::MouseButtonRelease:
                MouseInput(MouseAction::Release, event->button(), screen);
                break;
            default:
                MouseInput(MouseAction::DoubleClick, event->button(), screen);
                break;
        }
    }
};

}  // namespace

void platform_internal::InstallInputFilter() {
    static QPointer<InputFilter> filter;  // goes with the application object
    if (filter.isNull() && QCoreApplication::instance() != nullptr) {
        filter = new InputFilter;
        filter->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(filter);
    }
}

void platform_internal::MouseInput(MouseAction action, Qt::MouseButton button, Point screen) {
    MouseState& s = State();
    if (s.clip && !PtInRect(*s.clip, screen)) {
        screen = Clamp(screen, *s.clip);
        QCursor::setPos(screen.x, screen.y);
    }
    NotePointer(screen);
    const int bit = BitOf(button);
    if (action == MouseAction::Press || action == MouseAction::DoubleClick) {
        s.down |= bit;
        s.latch |= bit;
        HideTooltips();
        if (injectingInput == 0) {
            NoteMouseUsed();
        }
    } else if (action == MouseAction::Release) {
        s.down &= ~bit;
    }
    if (bit == VK_LBUTTON && action != MouseAction::Move) {
        s.leftInjected = injectingInput > 0 && action != MouseAction::Release;
    }
    if (action == MouseAction::Move) {
        CheckLeave(screen);
        TooltipPointerOver(WindowFromPoint(screen));
    }
    if (mouseMessagesHeld > 0) {
        return;
    }
    if (action == MouseAction::Press || action == MouseAction::DoubleClick) {
        FollowServerStacking();
    }
    WindowRecord* target = s.capture != nullptr ? s.capture : WindowFromPoint(screen);
    if (target == nullptr) {
        return;
    }
    unsigned message = 0;
    switch (action) {
        case MouseAction::Move:
            message = WM_MOUSEMOVE;
            break;
        case MouseAction::Press:
            message = bit == VK_LBUTTON ? WM_LBUTTONDOWN : bit == VK_RBUTTON ? WM_RBUTTONDOWN : 0;
            break;
        case MouseAction::Release:
            message = bit == VK_LBUTTON ? WM_LBUTTONUP : bit == VK_RBUTTON ? WM_RBUTTONUP : 0;
            break;
        case MouseAction::DoubleClick:
            message = bit == VK_LBUTTON   ? WM_LBUTTONDBLCLK
                      : bit == VK_RBUTTON ? WM_RBUTTONDBLCLK
                                          : 0;
            break;
    }
    if (message == 0) {
        return;
    }
    const Point client = ScreenToClient(target, screen);
    Enqueue({target, message, HeldFlags(), MakeLParam(client.x, client.y)});
}

void platform_internal::ForgetWindowInMouse(const WindowRecord* window) {
    MouseState& s = State();
    if (s.injectedPress && s.injectedPress->window == window) {
        s.injectedPress.reset();
    }
    if (s.capture == window) {
        s.capture = nullptr;
    }
    if (s.leaveTracked == window) {
        s.leaveTracked = nullptr;
    }
}

short platform_internal::GetAsyncKeyStateNoLatch(int virtualKey) {
    return (State().down & virtualKey) ? static_cast<short>(0x8000) : 0;
}

bool platform_internal::LeftHeldByTheUser() {
    const MouseState& s = State();
    return (s.down & VK_LBUTTON) && (!s.leftInjected || (s.down & VK_RBUTTON));
}

void platform_internal::ForgetPointer() {
    State().pointer.reset();
}

Point GetCursorPos() {
    Point p = KnownPointer();
    const MouseState& s = State();
    if (s.clip && !PtInRect(*s.clip, p)) {
        p = Clamp(p, *s.clip);
        QCursor::setPos(p.x, p.y);
        NotePointer(p);
    }
    return p;
}

bool SetCursorPos(int x, int y) {
    Point p{x, y};
    if (State().clip) {
        p = Clamp(p, *State().clip);
    }
    QCursor::setPos(p.x, p.y);
    NotePointer(p);
    return true;
}

short GetAsyncKeyState(int virtualKey) {
    MouseState& s = State();
    if (virtualKey != VK_LBUTTON && virtualKey != VK_RBUTTON && virtualKey != VK_MBUTTON) {
        return 0;
    }
    short result = GetAsyncKeyStateNoLatch(virtualKey);
    if (s.latch & virtualKey) {
        result = static_cast<short>(result | 1);
        s.latch &= ~virtualKey;
    }
    return result;
}

int GetSystemMetrics(int index) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    switch (index) {
        case SM_CXSCREEN:
            return screen != nullptr ? screen->geometry().width() : 0;
        case SM_CYSCREEN:
            return screen != nullptr ? screen->geometry().height() : 0;
        case SM_SWAPBUTTON:
            return 0;  // the X server maps the buttons before we see them
        default:
            return 0;
    }
}

WindowHandle WindowFromPoint(Point screen) {
    static RememberedHit last;
    return last.Answer(nullptr, screen, [&]() -> WindowRecord* {
        WindowRecord* top = TopLevelAt(screen);
        return top == nullptr ? nullptr
                              : HitTest(top, {screen.x - top->rect.left, screen.y - top->rect.top});
    });
}

WindowHandle ChildWindowFromPoint(WindowHandle parent, Point client) {
    if (!IsLive(parent) || !PtInRect(GetClientRect(parent), client)) {
        return nullptr;
    }
    static RememberedHit last;
    return last.Answer(parent, client, [&] {
        for (auto it = parent->children.rbegin(); it != parent->children.rend(); ++it) {
            if (PtInRect((*it)->rect, client)) {
                return *it;
            }
        }
        return parent;
    });
}

bool ClipCursor(const Rect* rect) {
    MouseState& s = State();
    if (rect == nullptr) {
        s.clip.reset();
        return true;
    }
    s.clip = *rect;
    GetCursorPos();  // brings the pointer inside
    return true;
}

std::optional<Rect> GetClipCursor() {
    return State().clip;
}

WindowHandle SetCapture(WindowHandle window) {
    WindowRecord* previous = State().capture;
    State().capture = IsLive(window) ? window : nullptr;
    return previous;
}

bool ReleaseCapture() {
    State().capture = nullptr;
    return true;
}

WindowHandle GetCapture() {
    return State().capture;
}

bool TrackMouseEvent(unsigned flags, WindowHandle window) {
    MouseState& s = State();
    if (flags & TME_CANCEL) {
        if (s.leaveTracked == window) {
            s.leaveTracked = nullptr;
        }
        return true;
    }
    if (!(flags & TME_LEAVE) || !IsLive(window)) {
        return false;
    }
    s.leaveTracked = window;
    CheckLeave(GetCursorPos());
    return true;
}

int platform_internal::injectingInput = 0;
bool platform_internal::injectedDoubleClick = false;

// An injected press stands in for a press of the user's (the other button's), and takes that
// press's time: two of them close in that time and place, on one window, make a double click, as
// two real presses would. Pairing them in the window system's own stream cannot work, because the
// user's presses lie between them.
void mouse_event(unsigned flags, int /*dx*/, int /*dy*/) {
    if (flags & MOUSEEVENTF_LEFTDOWN) {
        MouseState& s = State();
        const Point at = GetCursorPos();
        WindowRecord* window = s.capture != nullptr ? s.capture : WindowFromPoint(at);
        const QStyleHints* hints = QGuiApplication::styleHints();
        const auto& previous = s.injectedPress;
        const bool doubleClick =
            previous && previous->window == window &&
            s.userPressTime - previous->time <
                static_cast<std::uint32_t>(hints->mouseDoubleClickInterval()) &&
            std::abs(at.x - previous->at.x) <= hints->mouseDoubleClickDistance() &&
            std::abs(at.y - previous->at.y) <= hints->mouseDoubleClickDistance();
        // A third press begins the next pair.
        s.injectedPress.reset();
        if (!doubleClick) {
            s.injectedPress = MouseState::InjectedPress{s.userPressTime, at, window};
        }
        InjectLeftButton(true, doubleClick);
    }
    if (flags & MOUSEEVENTF_LEFTUP) {
        InjectLeftButton(false, false);
    }
}

CursorHandle LoadCursor(int resource) {
    return (resource == IDC_ARROW || resource == IDC_HAND) ? resource : 0;
}

bool SetWindowCursor(WindowHandle window, CursorHandle cursor) {
    if (!IsLive(window)) {
        return false;
    }
    if (window->cursor == cursor) {
        return true;
    }
    window->cursor = cursor;
    if (cursor == IDC_HAND) {
        window->widget->setCursor(Qt::PointingHandCursor);
    } else {
        window->widget->unsetCursor();
    }
    return true;
}

CursorHandle GetWindowCursor(WindowHandle window) {
    if (!IsLive(window)) {
        return 0;
    }
    return window->cursor == 0 ? IDC_ARROW : window->cursor;
}

CursorHandle SetCursor(CursorHandle cursor) {
    WindowRecord* under = WindowFromPoint(GetCursorPos());
    if (under == nullptr) {
        return 0;
    }
    const CursorHandle previous = GetWindowCursor(under);
    SetWindowCursor(under, cursor);
    return previous;
}
