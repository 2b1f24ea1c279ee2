#pragma once
// Messages, window procedures and the one message queue.
//
// Everything the window system does to our windows (mouse input, moves, resizes, background
// repaints, activation, close requests, tray clicks, menu choices) becomes a Message in one queue,
// in the order it happened. Nothing runs a procedure until the program takes a message with
// PeekMessage and dispatches it (or PollMessage does both): one message per poll, never waiting.
// SendMessage runs the procedure chain at once, as do the notifications a control's default
// procedure sends its parent (WM_COMMAND). The layer paints windows and controls itself when
// the window system asks; WM_ERASEBKGND only tells the procedure that it happened.

#include <cstdint>
#include <string_view>

#include "platform/geometry.h"
#include "platform/window.h"

struct Message {
    WindowHandle window = nullptr;  // the target window or control
    unsigned message = 0;
    WParam wParam = 0;
    LParam lParam = 0;
};

// Message numbers (the conventional values, as the program's design quotes them).
constexpr unsigned WM_DESTROY = 0x0002;
constexpr unsigned WM_MOVE = 0x0003;      // lParam: MakeLParam(x, y), new client-area origin
constexpr unsigned WM_SIZE = 0x0005;      // wParam: SIZE_*; lParam: MakeLParam(width, height)
constexpr unsigned WM_ACTIVATE = 0x0006;  // wParam: WA_ACTIVE or WA_INACTIVE
constexpr unsigned WM_SETFOCUS = 0x0007;
constexpr unsigned WM_KILLFOCUS = 0x0008;
constexpr unsigned WM_SETTEXT = 0x000C;     // lParam: const char* (UTF-8, NUL-terminated)
constexpr unsigned WM_CLOSE = 0x0010;       // the user asked to close it; the default does nothing
constexpr unsigned WM_ERASEBKGND = 0x0014;  // the background was repainted
constexpr unsigned WM_SHOWWINDOW = 0x0018;  // wParam: 1 shown, 0 hidden
constexpr unsigned WM_NCLBUTTONDOWN = 0x00A1;  // wParam: HTCAPTION starts the system move
constexpr unsigned WM_KEYDOWN = 0x0100;      // wParam: the VK_ key; lParam: the KEY_ modifiers held
constexpr unsigned WM_COMMAND = 0x0111;      // wParam: MakeWParam(id, code); lParam: control or 0
constexpr unsigned WM_MOUSEMOVE = 0x0200;    // mouse messages: lParam is MakeLParam(client x, y),
constexpr unsigned WM_LBUTTONDOWN = 0x0201;  // wParam the MK_* buttons held
constexpr unsigned WM_LBUTTONUP = 0x0202;
constexpr unsigned WM_LBUTTONDBLCLK = 0x0203;
constexpr unsigned WM_RBUTTONDOWN = 0x0204;
constexpr unsigned WM_RBUTTONUP = 0x0205;
constexpr unsigned WM_RBUTTONDBLCLK = 0x0206;
constexpr unsigned WM_MOUSELEAVE = 0x02A3;  // after TrackMouseEvent(TME_LEAVE), once
constexpr unsigned WM_USER = 0x0400;        // first number free for the program (tray callbacks)
// What a user did to a described control without the mouse (platform/control_access.h), sent to
// its top-level window: wParam MakeWParam(control id, AccessAction), lParam the value.
constexpr unsigned WM_ACCESSACTION = 0x8001;

// Keys, as WM_KEYDOWN's wParam: the conventional virtual key numbers; letters and digits are
// their upper-case characters ('A' to 'Z', '0' to '9').
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_PRIOR = 0x21;  // Page Up
constexpr int VK_NEXT = 0x22;   // Page Down
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_DELETE = 0x2E;
constexpr int VK_ADD = 0x6B;        // + on the keypad
constexpr int VK_SUBTRACT = 0x6D;   // - on the keypad
constexpr int VK_OEM_PLUS = 0xBB;   // the main keyboard's + (or =) key
constexpr int VK_OEM_MINUS = 0xBD;  // the main keyboard's - key
// WM_KEYDOWN's lParam: the modifier keys held with the key.
constexpr LParam KEY_SHIFT = 0x1;
constexpr LParam KEY_CONTROL = 0x2;
constexpr LParam KEY_ALT = 0x4;

// WM_SIZE kinds.
constexpr WParam SIZE_RESTORED = 0;
constexpr WParam SIZE_MINIMIZED = 1;
constexpr WParam SIZE_MAXIMIZED = 2;

// WM_ACTIVATE kinds.
constexpr WParam WA_INACTIVE = 0;
constexpr WParam WA_ACTIVE = 1;

// Hit-test code for WM_NCLBUTTONDOWN: the caption, so the window moves with the mouse.
constexpr WParam HTCAPTION = 2;

// Mouse buttons held, in a mouse message's wParam.
constexpr WParam MK_LBUTTON = 0x0001;
constexpr WParam MK_RBUTTON = 0x0002;
constexpr WParam MK_MBUTTON = 0x0010;

// Notification codes in the high word of WM_COMMAND's wParam. A picture control with SS_NOTIFY
// reports a left press as a left click and a second press in a double click as a double click;
// a list box with LBS_NOTIFY reports selection changes and double clicks.
constexpr int CN_LEFTCLICK = 0;
constexpr int CN_RIGHTCLICK = 1;
constexpr int CN_LEFTDOUBLECLICK = 2;
constexpr int CN_RIGHTDOUBLECLICK = 3;
constexpr int LBN_SELCHANGE = 1;
constexpr int LBN_DBLCLK = 2;

constexpr WParam MakeWParam(int low, int high) {
    return (static_cast<WParam>(static_cast<std::uint16_t>(low))) |
           (static_cast<WParam>(static_cast<std::uint16_t>(high)) << 16);
}
// Two signed 16-bit numbers, as mouse positions and sizes are packed.
constexpr LParam MakeLParam(int low, int high) {
    return static_cast<LParam>(
        static_cast<std::uint32_t>(static_cast<std::uint16_t>(low)) |
        (static_cast<std::uint32_t>(static_cast<std::uint16_t>(high)) << 16));
}
constexpr int LoWord(std::uintptr_t value) {
    return static_cast<int>(value & 0xFFFF);
}
constexpr int HiWord(std::uintptr_t value) {
    return static_cast<int>((value >> 16) & 0xFFFF);
}
// The signed client position of a mouse message.
constexpr Point PointFromLParam(LParam lParam) {
    return {static_cast<std::int16_t>(lParam & 0xFFFF),
            static_cast<std::int16_t>((lParam >> 16) & 0xFFFF)};
}

// Runs the window's procedure chain now and returns its result; 0 for no window.
LResult SendMessage(WindowHandle window, unsigned message, WParam wParam = 0, LParam lParam = 0);

// Appends a message to the queue for a later poll; false for no window.
bool PostMessage(WindowHandle window, unsigned message, WParam wParam = 0, LParam lParam = 0);

// Takes the oldest waiting message, first letting the window system hand over what it has.
// Never waits; false when nothing is waiting.
bool PeekMessage(Message& out);

// Runs the target's procedure chain for a message taken with PeekMessage; 0 when the target
// is gone.
LResult DispatchMessage(const Message& message);

// What one dispatch produced: the first notification that reached a top-level window's
// procedure while it ran (a control's WM_COMMAND, a menu choice, a tray callback).
enum class NotificationKind {
    None,
    Control,  // id: ControlId, code: the CN_ / LBN_ code, window: the control
    Menu,     // id: the menu item chosen
    Tray,     // id: the tray icon's id, code: the mouse message (WM_LBUTTONUP, ...)
    Action,   // id: ControlId, code: the AccessAction, value: what it sets, window: the control
};
struct Notification {
    NotificationKind kind = NotificationKind::None;
    int id = 0;
    int code = 0;
    WindowHandle window = nullptr;  // the control (Control, Action), or the top-level notified
    long long value = 0;
};

struct PollResult {
    bool taken = false;  // false: nothing was waiting; the rest is empty
    Message message;     // the message taken and dispatched
    LResult result = 0;  // what the procedure chain returned
    Notification produced;
};

// One poll: takes at most one message without waiting, dispatches it, says what it produced.
PollResult PollMessage();

// Takes and dispatches every message waiting now (procedures run, windows repaint) and drops what
// they produce; returns how many were taken. For slides and long list refills.
int DrainMessages();

// Number of messages waiting (for tests).
int CountWaitingMessages();

// Waits until the window system has something for the program (input, a notice about a window,
// a timer of the layer's own, a watched descriptor such as the session bus or the signal pipe)
// or milliseconds pass (-1: no limit), and takes it in, queueing the messages it makes; returns
// at once when a message waits already. For a main loop with nothing to do until then.
void WaitForInput(int milliseconds);

// The procedure chain. SetWindowProcedure installs a new procedure and returns the one it
// replaced, which the new one calls with CallWindowProc for every message it passes on.
WindowProcedure SetWindowProcedure(WindowHandle window, WindowProcedure procedure);
WindowProcedure GetWindowProcedure(WindowHandle window);
LResult CallWindowProc(WindowProcedure procedure, WindowHandle window, unsigned message,
                       WParam wParam, LParam lParam);

// The default procedure of a top-level window: WM_NCLBUTTONDOWN with HTCAPTION moves the window
// with the mouse until the left button is released (returns at once when it is not held; a left
// button down by an injected press counts as held while the right button is); everything else,
// WM_CLOSE included, is left alone.
LResult DefWindowProc(WindowHandle window, unsigned message, WParam wParam, LParam lParam);
