#pragma once
// The mouse: cursor position and shape, button state, the window at a point, confinement,
// capture, leave tracking and injected presses. The layer keeps the button state from the mouse
// input it sees on our windows.

#include <optional>

#include "platform/geometry.h"
#include "platform/window.h"

// The cursor's screen position; while the cursor is confined, clamped into the confining
// rectangle (right and bottom edges excluded) and the pointer is moved back there. Exact while
// the pointer is over our windows or a button is held (input events tell every move); away from
// our windows it may be up to a second old (a menu, a dialog or the tray icon taking the pointer
// makes the next read ask the window system).
Point GetCursorPos();
bool SetCursorPos(int x, int y);

// Virtual-key codes of the mouse buttons.
constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;
constexpr int VK_MBUTTON = 0x04;

// Bit 15 (0x8000, the value is negative) when the button is down now; bit 0 when it was pressed
// since the previous query of the same key. Each query clears that key's "pressed since" latch.
// The buttons are the logical ones: the desktop's left/right exchange is already applied.
short GetAsyncKeyState(int virtualKey);

// System metrics.
constexpr int SM_CXSCREEN = 0;     // width of the primary screen in pixels
constexpr int SM_CYSCREEN = 1;     // height of the primary screen in pixels
constexpr int SM_SWAPBUTTON = 23;  // 0: the buttons GetAsyncKeyState reports are already logical
int GetSystemMetrics(int index);

// The topmost visible, enabled window or control of ours at a screen point; nullptr over other
// programs' windows and the desktop. Disabled and hidden controls are looked through.
WindowHandle WindowFromPoint(Point screen);

// The direct child of parent whose rectangle holds the client point, hidden and disabled children
// included (the topmost when several do); parent itself when no child does and the point is in
// its client area; nullptr outside it.
WindowHandle ChildWindowFromPoint(WindowHandle parent, Point client);

// Confines the cursor to a screen rectangle (right and bottom edges excluded); nullptr lifts the
// confinement. While confined, reported positions are clamped and the pointer is kept inside.
bool ClipCursor(const Rect* rect);
std::optional<Rect> GetClipCursor();

// Mouse capture: while set, every mouse message of ours goes to this window, wherever the
// pointer is. Returns the window that had the capture.
WindowHandle SetCapture(WindowHandle window);
bool ReleaseCapture();
WindowHandle GetCapture();

// Asks for one WM_MOUSELEAVE to the window when the pointer is no longer over it (at once when it
// is not over it now); a new request replaces the previous one. TME_CANCEL withdraws it.
constexpr unsigned TME_LEAVE = 0x0002;
constexpr unsigned TME_CANCEL = 0x80000000u;
bool TrackMouseEvent(unsigned flags, WindowHandle window);

// Injects a left press or release at the cursor, delivered only to our own window there (or the
// capture window) exactly as a real press would be; outside our windows it does nothing beyond
// the button state. An injected press takes the time of the user's latest press (the one it
// stands in for): when it follows the previous injected press on the same window within the
// double-click time and distance, it arrives as the second press of a double click
// (WM_LBUTTONDBLCLK), and the press after it begins a new pair.
constexpr unsigned MOUSEEVENTF_LEFTDOWN = 0x0002;
constexpr unsigned MOUSEEVENTF_LEFTUP = 0x0004;
void mouse_event(unsigned flags, int dx, int dy);

// Cursor shapes (the conventional resource numbers).
using CursorHandle = int;
constexpr int IDC_ARROW = 32512;
constexpr int IDC_HAND = 32649;
// The shape for a resource number; 0 for an unknown one.
CursorHandle LoadCursor(int resource);
// Shows the shape over our window under the pointer (until another shape is set on it); returns
// the shape it had. 0 restores the arrow.
CursorHandle SetCursor(CursorHandle cursor);
// The shape shown over this window.
bool SetWindowCursor(WindowHandle window, CursorHandle cursor);
CursorHandle GetWindowCursor(WindowHandle window);
