// Keyboard focus over the described controls: Tab's order across the windows, the focus mark,
// and the keys a focused control takes (what assistive technology is told: accessible_controls).
//
// 1. Qt's own Tab chain is not used: Tab and Shift+Tab in one of our windows go through the
//    described controls that can take the focus, window by window in SetTabWindowOrder's order
//    and by each control's order within its window, passing over hidden ones.
// 2. The mark shows while a control has the focus and the keyboard was used last: any key press
//    shows it, any mouse press hides it, so that a mouse user never sees it.
// 3. A control painted by its window gets the mark in the window's own picture (the composed
//    picture is what reaches the screen); a control that paints itself (the list, the text)
//    gets it from a frame widget laid over its visible part.

#include "platform/control_access.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <vector>

#include "platform/message.h"
#include "platform/popup_widget.h"
#include "platform/window_record.h"

using namespace platform_internal;

namespace {

struct FocusState {
    std::vector<WindowRecord*> tabWindows;
    Pixel markColor = Rgb(55, 126, 150);
    bool keyboardUsed = false;
    WindowRecord* marked = nullptr;  // the control the mark was last drawn on
};

FocusState& State() {
    static FocusState state;
    return state;
}

bool TakesFocus(AccessRole role) {
    switch (role) {
        case AccessRole::PushButton:
        case AccessRole::CheckButton:
        case AccessRole::Slider:
        case AccessRole::Link:
        case AccessRole::List:
        case AccessRole::Text:
            return true;
        case AccessRole::Ignored:
        case AccessRole::Label:
            break;
    }
    return false;
}

bool ShownUpTo(const WindowRecord* control, const WindowRecord* top) {
    for (const WindowRecord* r = control; r != nullptr; r = r->parent) {
        if (!r->visible) {
            return false;
        }
        if (r == top) {
            return true;
        }
    }
    return false;
}

void CollectFocusable(const WindowRecord* top, const WindowRecord* window,
                      std::vector<WindowRecord*>& out) {
    for (WindowRecord* child : window->children) {
        if (TakesFocus(child->access.role) && ShownUpTo(child, top)) {
            out.push_back(child);
        }
        CollectFocusable(top, child, out);
    }
}

// Every control Tab can reach now, in Tab's order.
std::vector<WindowRecord*> TabCycle() {
    std::vector<WindowRecord*> windows = State().tabWindows;
    if (windows.empty()) {
        for (WindowRecord* r : AllWindows()) {
            if (IsTopLevel(r) && r->windowClass == WindowClass::Popup) {
                windows.push_back(r);
            }
        }
    }
    std::vector<WindowRecord*> cycle;
    for (WindowRecord* top : windows) {
        if (!IsLive(top) || !top->visible || (top->shownState & Qt::WindowMinimized)) {
            continue;
        }
        std::vector<WindowRecord*> controls;
        CollectFocusable(top, top, controls);
        std::stable_sort(controls.begin(), controls.end(),
                         [](const WindowRecord* a, const WindowRecord* b) {
                             return a->access.order < b->access.order;
                         });
        cycle.insert(cycle.end(), controls.begin(), controls.end());
    }
    return cycle;
}

WindowRecord* FocusedRecord() {
    WindowRecord* r = RecordOfWidget(QApplication::focusWidget());
    return r != nullptr && TakesFocus(r->access.role) ? r : nullptr;
}

// The frame over a control that paints itself: a widget of its own, on top of its window, as
// large as the part of the control that shows.
class FocusFrame : public QWidget {
  public:
    explicit FocusFrame(QWidget* window) : QWidget(window) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QImage frame(size(), QImage::Format_ARGB32_Premultiplied);
        frame.fill(Qt::transparent);
        DrawFocusMark(frame, frame.rect(), frame.rect());
        QPainter(this).drawImage(0, 0, frame);
    }
};

QPointer<FocusFrame>& Frame() {
    static QPointer<FocusFrame> frame;
    return frame;
}

// The part of a control that shows, in its top-level window's client pixels: its place clipped
// by every control it lies in (a list larger than its panel shows the panel's part of it).
QRect ShownPart(const WindowRecord* control) {
    QWidget* window = control->widget->window();
    QRect shown(control->widget->mapTo(window, QPoint(0, 0)), control->widget->size());
    for (const WindowRecord* r = control->parent; r != nullptr && !IsTopLevel(r); r = r->parent) {
        shown &= QRect(r->widget->mapTo(window, QPoint(0, 0)), r->widget->size());
    }
    return shown;
}

void RepaintMarkOf(WindowRecord* control) {
    if (!IsLive(control)) {
        return;
    }
    if (PaintedByWindow(control)) {
        static_cast<PopupWidget*>(control->parent->widget)->RepaintArea(QRectOf(control->rect));
    }
}

// Puts the mark where the focus and the keyboard say, taking it off where it was.
void UpdateMark() {
    FocusState& state = State();
    WindowRecord* now = state.keyboardUsed ? FocusedRecord() : nullptr;
    if (now != state.marked) {
        RepaintMarkOf(state.marked);
        state.marked = now;
        RepaintMarkOf(now);
    }
    QPointer<FocusFrame>& frame = Frame();
    if (now == nullptr || PaintedByWindow(now)) {
        if (!frame.isNull()) {
            frame->hide();
        }
        return;
    }
    QWidget* window = now->widget->window();
    if (frame.isNull() || frame->parentWidget() != window) {
        delete frame.data();
        frame = new FocusFrame(window);
    }
    frame->setGeometry(ShownPart(now));
    frame->raise();
    frame->show();
    frame->update();
}

SliderValue Stepped(const SliderValue& at, int steps) {
    SliderValue moved = at;
    moved.value = std::clamp(at.value + steps * std::max(at.step, 1), at.minimum, at.maximum);
    return moved;
}

}  // namespace

bool platform_internal::Pressable(AccessRole role) {
    return role == AccessRole::PushButton || role == AccessRole::CheckButton ||
           role == AccessRole::Link;
}

void platform_internal::PostAccessAction(WindowRecord* control, AccessAction action,
                                         long long value) {
    WindowRecord* top = GetAncestor(control);
    if (top != nullptr) {
        Enqueue({top, WM_ACCESSACTION, MakeWParam(control->id, static_cast<int>(action)),
                 static_cast<LParam>(value)});
    }
}

void SetControlAccess(WindowHandle control, ControlAccess access) {
    if (!IsLive(control)) {
        return;
    }
    control->access = std::move(access);
    if (TakesFocus(control->access.role) && control->widget->focusPolicy() == Qt::NoFocus) {
        // Tab's order is ours; a click never gives a control the focus.
        control->widget->setFocusPolicy(Qt::TabFocus);
    }
}

void SetTabWindowOrder(std::initializer_list<WindowHandle> windows) {
    State().tabWindows.assign(windows.begin(), windows.end());
    // A focus given to a window that is not active yet arrives once the window system has
    // activated it: the mark follows the focus as it arrives.
    static bool following = false;
    if (!following && qApp != nullptr) {
        QObject::connect(qApp, &QApplication::focusChanged, qApp, [] { UpdateMark(); });
        following = true;
    }
}

void SetFocusProxy(WindowHandle window, WindowHandle control) {
    if (IsLive(window) && IsLive(control)) {
        window->widget->setFocusProxy(control->widget);
    }
}

void SetFocusMarkColor(Pixel color) {
    State().markColor = color;
}

bool platform_internal::MoveFocus(bool forward) {
    const std::vector<WindowRecord*> cycle = TabCycle();
    if (cycle.empty()) {
        return false;
    }
    WindowRecord* current = FocusedRecord();
    const auto at = std::find(cycle.begin(), cycle.end(), current);
    WindowRecord* next = nullptr;
    if (at == cycle.end()) {
        // From no control: the first (or last) of the window that has the keyboard.
        WindowRecord* active = RecordOfWidget(QApplication::activeWindow());
        next = forward ? cycle.front() : cycle.back();
        for (WindowRecord* r : cycle) {
            if (GetAncestor(r) == active) {
                next = r;
                if (forward) {
                    break;
                }
            }
        }
    } else {
        const std::ptrdiff_t index = at - cycle.begin();
        const std::ptrdiff_t size = static_cast<std::ptrdiff_t>(cycle.size());
        next = cycle[static_cast<std::size_t>((index + (forward ? 1 : size - 1)) % size)];
    }
    State().keyboardUsed = true;
    WindowRecord* top = GetAncestor(next);
    if (RecordOfWidget(QApplication::activeWindow()) != top) {
        SetForegroundWindow(top);
    }
    next->widget->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    UpdateMark();
    return true;
}

bool platform_internal::FocusedControlKey(int virtualKey, LParam modifiers) {
    State().keyboardUsed = true;
    WindowRecord* focused = FocusedRecord();
    UpdateMark();
    if (focused == nullptr || modifiers != 0) {
        return false;
    }
    const ControlAccess& access = focused->access;
    if (Pressable(access.role) && (virtualKey == VK_SPACE || virtualKey == VK_RETURN)) {
        PostAccessAction(focused, AccessAction::Press, 0);
        return true;
    }
    if (access.role == AccessRole::Slider && access.value) {
        const bool vertical = RectHeight(focused->rect) > RectWidth(focused->rect);
        const int back = vertical ? VK_UP : VK_LEFT;
        const int forth = vertical ? VK_DOWN : VK_RIGHT;
        if (virtualKey == back || virtualKey == forth) {
            PostAccessAction(focused, AccessAction::SetValue,
                             Stepped(access.value(), virtualKey == forth ? 1 : -1).value);
            return true;
        }
    }
    return false;
}

void platform_internal::NoteMouseUsed() {
    if (State().keyboardUsed) {
        State().keyboardUsed = false;
        UpdateMark();
    }
}

QRect platform_internal::FocusMarkOn(const WindowRecord* window) {
    const WindowRecord* marked = State().marked;
    if (marked == nullptr || !IsLive(marked) || marked->parent != window ||
        !PaintedByWindow(marked) || !marked->visible) {
        return {};
    }
    return QRectOf(marked->rect);
}

void platform_internal::DrawFocusMark(QImage& target, const QRect& frame, const QRect& area) {
    // A one-pixel frame just inside the control, every other pixel, counted from its top-left
    // corner so that the dots fall alike on every side.
    const QRgb colour = 0xFF000000u | State().markColor;
    const QRect clip = area & target.rect();
    auto put = [&](int x, int y) {
        if (clip.contains(x, y) && ((x - frame.left()) + (y - frame.top())) % 2 == 0) {
            reinterpret_cast<QRgb*>(target.scanLine(y))[x] = colour;
        }
    };
    for (int x = frame.left(); x <= frame.right(); ++x) {
        put(x, frame.top());
        put(x, frame.bottom());
    }
    for (int y = frame.top() + 1; y < frame.bottom(); ++y) {
        put(frame.left(), y);
        put(frame.right(), y);
    }
}

int platform_internal::VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
        return 'A' + (qtKey - Qt::Key_A);
    }
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        return '0' + (qtKey - Qt::Key_0);
    }
    const bool keypad = (modifiers & Qt::KeypadModifier) != 0;
    switch (qtKey) {
        case Qt::Key_Backspace:
            return VK_BACK;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return VK_TAB;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return VK_RETURN;
        case Qt::Key_Escape:
            return VK_ESCAPE;
        case Qt::Key_Space:
            return VK_SPACE;
        case Qt::Key_PageUp:
            return VK_PRIOR;
        case Qt::Key_PageDown:
            return VK_NEXT;
        case Qt::Key_End:
            return VK_END;
        case Qt::Key_Home:
            return VK_HOME;
        case Qt::Key_Left:
            return VK_LEFT;
        case Qt::Key_Up:
            return VK_UP;
        case Qt::Key_Right:
            return VK_RIGHT;
        case Qt::Key_Down:
            return VK_DOWN;
        case Qt::Key_Delete:
            return VK_DELETE;
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            return keypad ? VK_ADD : VK_OEM_PLUS;
        case Qt::Key_Minus:
            return keypad ? VK_SUBTRACT : VK_OEM_MINUS;
        default:
            return 0;
    }
}

LParam platform_internal::KeyModifiersOf(Qt::KeyboardModifiers modifiers) {
    LParam held = 0;
    if (modifiers & Qt::ShiftModifier) {
        held |= KEY_SHIFT;
    }
    if (modifiers & Qt::ControlModifier) {
        held |= KEY_CONTROL;
    }
    if (modifiers & Qt::AltModifier) {
        held |= KEY_ALT;
    }
    return held;
}
