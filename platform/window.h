#pragma once
// Windows and controls. Top-level windows are frameless popups at screen positions; controls are
// child windows inside them. Both are reached through a WindowHandle and carry an id (the
// program's WindowId or ControlId), a procedure (message.h) and named properties
// (window_property.h). The layer keeps its own record of every position and size and never
// reads them back from the window system, whose answers lag behind under a window manager.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bitmap.h"
#include "platform/geometry.h"

struct Font;
struct WindowRecord;                 // the layer's own record of one window
using WindowHandle = WindowRecord*;  // nullptr: no window

// A message's two parameters and its result; what they mean depends on the message (message.h).
using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using LResult = std::intptr_t;

// A window procedure: handles one message for one window. A replacing procedure passes what it
// does not swallow on to the one it replaced with CallWindowProc (message.h).
using WindowProcedure = LResult (*)(WindowHandle window, unsigned message, WParam wParam,
                                    LParam lParam);

// What a window is; each kind has its own default procedure.
enum class WindowClass {
    Popup,      // top-level window: frameless, with a title, painted from its background pattern
    Static,     // picture control: shows one image at its top-left corner and takes its size
    Container,  // borderless panel of one colour that clips its children
    ListBox,    // single-selection list of strings
    RichEdit,   // read-only multi-line rich text, fed with RTF by RichEdit_StreamIn
    Tooltip,    // tooltip window; its parent is the owner window (tooltip.h)
};

// Styles (our own bit values).
constexpr unsigned WS_POPUP = 1u << 0;    // top-level, no frame, title bar or system menu
constexpr unsigned WS_CHILD = 1u << 1;    // a control inside its parent's client area
constexpr unsigned WS_VISIBLE = 1u << 2;  // shown at creation (a top-level is hidden otherwise)
constexpr unsigned WS_DISABLED = 1u << 3;
constexpr unsigned WS_VSCROLL = 1u << 4;  // list box / rich edit: vertical scroll bar when needed
constexpr unsigned WS_HSCROLL = 1u << 5;  // list box / rich edit: horizontal scroll bar when needed
constexpr unsigned SS_NOTIFY = 1u << 8;   // picture control: tell the parent about clicks
constexpr unsigned LBS_NOTIFY = 1u << 9;  // list box: tell the parent about selection, dbl-clicks
constexpr unsigned LBS_NOINTEGRALHEIGHT = 1u << 10;  // keep the height given, not whole rows
constexpr unsigned ES_READONLY = 1u << 11;
constexpr unsigned ES_MULTILINE = 1u << 12;
constexpr unsigned ES_CENTER = 1u << 13;  // paragraphs centred unless the text says otherwise
constexpr unsigned ES_AUTOVSCROLL = 1u << 14;
constexpr unsigned ES_AUTOHSCROLL = 1u << 15;  // lines are not wrapped
constexpr unsigned ES_NOHIDESEL = 1u << 16;    // selection stays visible without the focus
constexpr unsigned TTS_NOPREFIX = 1u << 17;    // tooltip: "&" shown as typed
constexpr unsigned TTS_ALWAYSTIP = 1u << 18;   // tooltip: also over an inactive window

// Extended styles.
constexpr unsigned WS_EX_TOOLWINDOW = 1u << 0;  // no taskbar entry
constexpr unsigned WS_EX_CLIENTEDGE = 1u << 1;  // sunken 2-pixel edge round a control
constexpr unsigned WS_EX_TOPMOST = 1u << 2;     // above every window that is not topmost

// Makes a window. A top-level window (no parent, or a tooltip's owner) takes (x, y) in screen
// pixels and starts hidden unless WS_VISIBLE; a control takes client pixels of its parent.
// procedure: nullptr gives the class's default. The id is the program's WindowId or ControlId.
// nullptr when the parent is not a window or the class cannot have that parent.
WindowHandle CreateWindowEx(unsigned exStyle, WindowClass windowClass, std::string_view title,
                            unsigned style, int x, int y, int width, int height,
                            WindowHandle parent, int id, WindowProcedure procedure = nullptr);

// Sends WM_DESTROY to the window and its children, then releases them. Messages still waiting
// for them are dropped; a captured, tracked or confined window is let go.
bool DestroyWindow(WindowHandle window);

// True for a window that exists (made and not destroyed).
bool IsWindow(WindowHandle window);

// Changes each time a window is made or destroyed: what was found among the windows while it
// stays the same is still there, with the same id and parent (neither ever changes).
unsigned WindowsMadeOrDestroyed();

// The parent of a control; the owner of a tooltip; nullptr for a top-level window.
WindowHandle GetParent(WindowHandle window);

// The top-level window that holds a control (the window itself when it is top-level).
WindowHandle GetAncestor(WindowHandle window);

// The window with this id among the descendants of parent at any depth, or among every window
// of the program when parent is nullptr. nullptr when there is none.
WindowHandle GetDlgItem(WindowHandle parent, int id);

// The id given at creation; -1 for no window.
int GetDlgCtrlID(WindowHandle window);

WindowClass GetWindowClass(WindowHandle window);

// Every top-level window of the program (not tooltips), in creation order.
std::vector<WindowHandle> GetTopLevelWindows();

// ShowWindow commands (the values are the conventional ones).
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;      // restore when minimized or maximized, show, activate
constexpr int SW_SHOWNOACTIVATE = 4;  // show in the normal state without activating
constexpr int SW_SHOW = 5;            // show in the current state and activate
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWNA = 8;   // show in the current state without activating
constexpr int SW_RESTORE = 9;  // normal state from minimized or maximized, show, activate

// Changes the window's visibility and state; true when it was visible before. A window that owns
// a tray icon is minimized instead of hidden when the desktop has no tray (tray_icon.h), so that
// it never becomes unreachable.
bool ShowWindow(WindowHandle window, int command);

// Shown, with every ancestor shown. A minimized window counts as visible.
bool IsWindowVisible(WindowHandle window);
bool IsIconic(WindowHandle window);  // minimized
bool IsZoomed(WindowHandle window);  // maximized

// SetWindowPos flags.
constexpr unsigned SWP_NOSIZE = 1u << 0;
constexpr unsigned SWP_NOMOVE = 1u << 1;
constexpr unsigned SWP_NOZORDER = 1u << 2;
constexpr unsigned SWP_NOACTIVATE = 1u << 3;
constexpr unsigned SWP_SHOWWINDOW = 1u << 4;
constexpr unsigned SWP_HIDEWINDOW = 1u << 5;

// Where SetWindowPos puts a top-level window in the stacking order.
enum class ZOrder {
    Keep,       // unchanged (as SWP_NOZORDER)
    Top,        // top of its band (topmost or normal)
    Topmost,    // into the topmost band, at its top
    NoTopmost,  // out of the topmost band, to the top of the normal band
};

// Sets position (screen pixels for a top-level window, parent client pixels for a control) and
// size together. When either changes, the window's procedure gets WM_MOVE and/or WM_SIZE before
// this returns. Topmost changes keep the window (on X11 the window manager is asked for the
// above state) and leave position and size alone.
bool SetWindowPos(WindowHandle window, ZOrder order, int x, int y, int width, int height,
                  unsigned flags);

// Whether the window is in the topmost band.
bool IsTopmost(WindowHandle window);

// The window's rectangle in screen pixels, as created or last set (a control's whole rectangle,
// also where its parent clips it).
Rect GetWindowRect(WindowHandle window);

// (0, 0, width, height).
Rect GetClientRect(WindowHandle window);

// Converts between screen pixels and the window's client pixels.
Point ScreenToClient(WindowHandle window, Point screen);
Point ClientToScreen(WindowHandle window, Point client);

// The title (UTF-8). A top-level window's title is also its taskbar text.
bool SetWindowText(WindowHandle window, std::string_view text);
std::string GetWindowText(WindowHandle window);

// A disabled window takes no mouse input: a press on it reaches the window beneath as if the
// disabled one were not there. Returns true when the window was disabled before.
bool EnableWindow(WindowHandle window, bool enable);

// Activation and keyboard focus. Activating a window brings it to the top of its band.
bool SetForegroundWindow(WindowHandle window);  // activates the top-level window of `window`
WindowHandle GetActiveWindow();                 // our active top-level window, nullptr if none
WindowHandle GetForegroundWindow();             // same as GetActiveWindow on this platform
// Gives the window the keyboard focus, activating its top-level window; returns the previous.
WindowHandle SetFocus(WindowHandle window);
WindowHandle GetFocus();

// Replaces the extended style (WS_EX_*), as a window being turned into a tool window right after
// creation; keeps the window, its position and its visibility.
bool SetWindowExStyle(WindowHandle window, unsigned exStyle);
unsigned GetWindowExStyle(WindowHandle window);
unsigned GetWindowStyle(WindowHandle window);

// The background of a top-level window: the pattern image repeated from the client area's top
// left corner (a pattern brush as the class background). The window repaints with it.
bool SetClassBackgroundPattern(WindowHandle window, const BitmapHandle& pattern);

// Text and background colours of a list box, rich edit or container (a container uses only the
// background). For the rich edit the text colour overrides every colour its document names.
bool SetControlColors(WindowHandle window, Pixel text, Pixel background);

// The font of a list box, rich edit's default text or tooltip (WM_SETFONT).
bool SetWindowFont(WindowHandle window, const Font& font);

// Asks for a repaint of the whole window (InvalidateRect with no rectangle).
bool InvalidateRect(WindowHandle window);

// A copy of what the window shows now, children included, in logical pixels (for tests and
// screenshots); nullptr when the window cannot be drawn.
BitmapHandle CaptureWindow(WindowHandle window);
