// Input injected at the window system's door: Qt's own entry for platform mouse events, so that
// double-click detection, widget delivery and our message queue all see it as real input.

#include "platform/synthetic_input.h"

#include <QCursor>
#include <QGuiApplication>
#include <QWindow>

#include <algorithm>

#include "platform/mouse.h"
#include "platform/window_record.h"

// Exported by QtGui for input injection (QtTest's mouse functions use it).
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button,
                                      QEvent::Type type, Qt::KeyboardModifiers mods, int timestamp);

using namespace platform_internal;

namespace {

// Time stamp given to injected events. It only grows, since Qt compares the times of successive
// presses to tell a double click from two single ones.
int timestamp = 1000;
// Buttons down as of the event being sent. It is changed before each button event, so a press
// carries its own button and a release no longer does.
Qt::MouseButtons held;

Qt::MouseButton ButtonOf(int virtualKey) {
    switch (virtualKey) {
        case VK_LBUTTON:
            return Qt::LeftButton;
        case VK_RBUTTON:
            return Qt::RightButton;
        case VK_MBUTTON:
            return Qt::MiddleButton;
        default:
            return Qt::NoButton;
    }
}

// The native window of ours that takes input at the point (the capture's when captured).
QWindow* InputWindowAt(Point screen) {
    // Capture comes before position, so a drag that has left its window still reaches the window
    // that holds the capture.
    WindowRecord* target = GetCapture();
    if (target == nullptr) {
        target = WindowFromPoint(screen);
    }
    WindowRecord* top = GetAncestor(target);
    return top != nullptr ? top->widget->windowHandle() : nullptr;
}

void Send(QEvent::Type type, Qt::MouseButton button, int time) {
    // The target is looked up for each event, so a window opened or closed by one half of a click
    // changes who gets the next half.
    const Point screen = GetCursorPos();
    QWindow* window = InputWindowAt(screen);
    if (window == nullptr) {
        const MouseAction action = type == QEvent::MouseButtonRelease ? MouseAction::Release
                                   : injectedDoubleClick              ? MouseAction::DoubleClick
                                                                      : MouseAction::Press;
        MouseInput(action, button, screen);  // nothing of ours there: only the button state
        return;
    }
    const QPointF global(screen.x, screen.y);
    qt_handleMouseEvent(window, window->mapFromGlobal(global), global, held, button, type,
                        Qt::NoModifier, time);
}

}  // namespace

void SyntheticMouseMove(Point screen) {
    // The warp makes the window system report a move of its own. Syncing and pumping first lets
    // that one be handled before the injected move, and the position is then read back instead of
    // assumed to be the one asked for.
    SetCursorPos(screen.x, screen.y);
    QGuiApplication::sync();
    PumpEvents();
    QWindow* window = InputWindowAt(GetCursorPos());
    if (window != nullptr) {
        const QPointF global(GetCursorPos().x, GetCursorPos().y);
        qt_handleMouseEvent(window, window->mapFromGlobal(global), global, held, Qt::NoButton,
                            QEvent::MouseMove, Qt::NoModifier, timestamp++);
    } else {
        MouseInput(MouseAction::Move, Qt::NoButton, GetCursorPos());
    }
}

void SyntheticMouseButton(int virtualKey, bool down, int millisecondsLater) {
    const Qt::MouseButton button = ButtonOf(virtualKey);
    if (button == Qt::NoButton) {
        return;
    }
    // A gap of 0 or less counts as 1, so two events never share a time. From 1000, a gap of 1
    // sends at 1001 and the default gap at 11000.
    timestamp += std::max(1, millisecondsLater);
    held.setFlag(button, down);
    Send(down ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, button, timestamp);
}

// Counts up and down instead of setting a flag, so nested injections stay marked until the
// outermost ends. A release is never marked as a double click, whatever asDoubleClick says.
void platform_internal::InjectLeftButton(bool down, bool asDoubleClick) {
    ++injectingInput;
    injectedDoubleClick = down && asDoubleClick;
    // At once, as the press of the user's it stands in for.
    SyntheticMouseButton(VK_LBUTTON, down, 1);
    injectedDoubleClick = false;
    --injectingInput;
}

void SyntheticDoubleClick(int virtualKey) {
    const Qt::MouseButton button = ButtonOf(virtualKey);
    if (button == Qt::NoButton) {
        return;
    }
    // The jump keeps the first press from pairing with an earlier one, while the second press
    // follows it by 2 ms. From 1000 the four events go at 11000 to 11003, and the clock ends at
    // 11004.
    timestamp += 10000;
    held.setFlag(button, true);
    Send(QEvent::MouseButtonPress, button, timestamp);
    held.setFlag(button, false);
    Send(QEvent::MouseButtonRelease, button, timestamp + 1);
    held.setFlag(button, true);
    Send(QEvent::MouseButtonPress, button, timestamp + 2);
    held.setFlag(button, false);
    Send(QEvent::MouseButtonRelease, button, timestamp + 3);
    timestamp += 4;
}

void SyntheticCloseRequest(WindowHandle window) {
    if (IsLive(window) && IsTopLevel(window)) {
        // Goes through the widget's close event, which can still refuse, instead of destroying the
        // window.
        window->widget->close();
    }
}

void SyntheticTaskbarRestore(WindowHandle window) {
    if (!IsLive(window) || !IsTopLevel(window)) {
        return;
    }
    QWidget* w = window->widget;
    // Clears only the minimized bit, so a window that was maximized before comes back maximized.
    w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    w->show();
    window->visible = true;
    ++layoutChanges;
    w->activateWindow();
    PumpEvents();
}
