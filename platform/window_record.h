#pragma once
// Platform-internal: the record behind every WindowHandle, and what the parts of the layer share.

#include <QFont>
#include <QImage>
#include <QWidget>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/bitmap.h"
#include "platform/control_access.h"
#include "platform/geometry.h"
#include "platform/message.h"
#include "platform/mouse.h"

struct Font;

struct TooltipData {
    Pixel textColor = Rgb(0, 0, 0);
    Pixel backgroundColor = Rgb(255, 255, 225);
    int maxWidth = -1;  // -1: no limit
    std::map<WindowRecord*, std::string> tools;
};

struct WindowRecord {
    WindowClass windowClass = WindowClass::Popup;
    int id = 0;
    unsigned style = 0;
    unsigned exStyle = 0;
    WindowProcedure procedure = nullptr;
    WindowRecord* parent = nullptr;       // a control's parent, a tooltip's owner
    std::vector<WindowRecord*> children;  // in stacking order, bottom first
    QWidget* widget = nullptr;            // a top-level's is deleted with it; a control's by Qt
    Rect rect;                            // top-level: screen; control: parent client
    bool visible = false;
    bool enabled = true;
    bool topmost = false;
    bool awaitingMap = false;  // shown or restored, and not yet seen mapped since
    // GetTickCount when the program last gave the window a place, until the place is settled
    // (the window kept still long enough for the window system's word on it); 0 once settled.
    std::uint32_t placedAtMs = 0;
    // The last place the program gave that the window system kept the window away from, found
    // when it settled; given again, it is not asked again.
    std::optional<Rect> refusedPlace;
    // A top-level's minimized or maximized state as the window system last told it: asked every
    // tick, where the widget's own answer is a read from memory a sleep has left cold.
    Qt::WindowStates shownState = Qt::WindowNoState;
    std::uint64_t stackOrder = 0;  // larger is higher within a band
    std::string title;
    std::vector<std::pair<std::string, void*>> properties;
    BitmapHandle image;       // picture control
    BitmapHandle background;  // popup: the pattern
    Pixel textColor = Rgb(0, 0, 0);
    Pixel backgroundColor = Rgb(255, 255, 255);
    bool colorsSet = false;
    CursorHandle cursor = 0;
    TooltipData tooltip;   // tooltip windows only
    ControlAccess access;  // what the control is to the keyboard and assistive technology
};

namespace platform_internal {

// Every live window; the top-level ones in creation order.
std::vector<WindowRecord*>& AllWindows();
bool IsLive(const WindowRecord* window);
bool IsTopLevel(const WindowRecord* window);
WindowRecord* RecordOfWidget(const QWidget* widget);   // nearest ancestor that is ours
WindowRecord* RecordOfQWindow(const QObject* window);  // a top-level by its native window

// Adds a message to the queue; moves and repaint notices replace a like one still waiting.
void Enqueue(const Message& message);
void DropMessagesFor(const WindowRecord* window);

// While above 0, mouse input updates the button state but queues no message (the system move).
extern int mouseMessagesHeld;

// Injects a left press or release at the cursor as the window system's input. A press with
// asDoubleClick reaches our window as the second press of a double click. While above 0,
// injectingInput marks the input under way as ours (injectedDoubleClick: that double click).
void InjectLeftButton(bool down, bool asDoubleClick);
extern int injectingInput;
extern bool injectedDoubleClick;

// The button state without touching the "pressed since" latch.
short GetAsyncKeyStateNoLatch(int virtualKey);
// The left button is held by the user's hand: pressed, or down by an injected press while the
// right button it stands in for is held.
bool LeftHeldByTheUser();

// True when message is the callback message of a tray icon owned by window.
bool IsTrayCallback(const WindowRecord* window, unsigned message);

// Shows or hides a tooltip for a help event on one of our controls; true when it handled it.
bool TooltipEvent(QWidget* widget, QEvent* event);

// While above 0, the window system's own notices (state changes) are not queued: the layer's
// calls send their messages themselves.
extern int quietNotices;

// The mouse input of the window system, as it reaches one of our top-level windows.
enum class MouseAction { Move, Press, Release, DoubleClick };
void MouseInput(MouseAction action, Qt::MouseButton button, Point screen);
void ForgetWindowInMouse(const WindowRecord* window);
// After something outside our windows had the pointer (a menu or dialog, seen by the input
// filter; the tray icon) the next cursor read asks the window system.
void ForgetPointer();
void InstallInputFilter();

// Stacking: brings a top-level window to the top of its band and keeps topmost ones above.
void BringToTop(WindowRecord* window);
void RaiseTopmostBand();

// Tooltips: hide any tip shown; hide it when the pointer is no longer over its tool.
void HideTooltips();
void TooltipPointerOver(const WindowRecord* under);
void ForgetWindowInTooltips(const WindowRecord* window);

// Tray icons owned by a window (ShowWindow's no-tray rule, DestroyWindow).
bool OwnsTrayIcon(const WindowRecord* window);
void RemoveTrayIconsOf(const WindowRecord* window);
void RemoveAllTrayIcons();
void DestroyAllMenus();

// Qt conversions used inside the layer.
QRect QRectOf(const Rect& r);
QImage ImageOf(const Bitmap& bitmap);
// The font laid out for the pixels of the screen the widget is drawn on.
QFont QtFontOf(const Font& font, const QWidget* widget);
QColor ColorOf(Pixel pixel);

// Runs the window system's pending work once (events, repaints), without dispatching.
void PumpEvents();

// The default procedures of the control classes.
LResult StaticProc(WindowHandle window, unsigned message, WParam wParam, LParam lParam);
LResult ContainerProc(WindowHandle window, unsigned message, WParam wParam, LParam lParam);
LResult ListBoxProc(WindowHandle window, unsigned message, WParam wParam, LParam lParam);
LResult RichEditProc(WindowHandle window, unsigned message, WParam wParam, LParam lParam);
LResult TooltipProc(WindowHandle window, unsigned message, WParam wParam, LParam lParam);

// Picture controls placed directly on a top-level window do not paint themselves: the window
// keeps one picture of its background with those controls on it (ComposePictures puts them on
// an area of it), and a changed picture asks its window for a repaint of the area it covers now
// and covered before.
bool PaintedByWindow(const WindowRecord* picture);
void ComposePictures(const WindowRecord* window, QImage& target, const QRect& area);
void RepaintPicture(WindowRecord* picture, const Rect& before);
// Repaints only a part of a picture that kept its place and size (client coordinates).
void RepaintPicturePart(WindowRecord* picture, const Rect& part);
// Counts the changes of any window's place, size, visibility, enabled state, stacking,
// always-on-top flag or minimized state, and the windows made and destroyed: what lies under a
// point stays what it was while the count and the point stay the same.
extern unsigned layoutChanges;

// The top-level windows (WindowClass::Popup), oldest first; good until a window is made or
// destroyed.
const std::vector<WindowRecord*>& TopLevelPopups();

// Once the window manager has been seen to keep a window away from a place the program gave, it
// stacks the windows its own way too (weston): the stacking record then takes the X server's
// order, at each press, activation and settled place. Does nothing before.
void FollowServerStacking();
// The window system has a top-level window at a place the program did not give it: the record
// takes it and the window hears WM_MOVE.
void TakeWindowSystemPlace(WindowRecord* window, const QPoint& at);

// Sends what changed in the windows' pictures to the screen. The program does it each time it
// takes its events, and before a dialog or menu runs a loop of its own.
void PresentWindows();

// Keyboard focus over the described controls (platform/control_access.cpp).
// Tab or Shift+Tab in a window: the next or previous described control, across the windows in
// their Tab order; false when there is none, so that Qt's own handling runs.
bool MoveFocus(bool forward);
// A key reached one of our windows: the keyboard is in use and the focus mark shows. Space and
// Enter press a focused button, the arrows along a focused slider move it by its step; true when
// the key was taken so.
bool FocusedControlKey(int virtualKey, LParam modifiers);
// The mouse was used: the focus mark hides.
void NoteMouseUsed();
// The focus mark on a control painted by this window, in its client pixels; empty for none.
QRect FocusMarkOn(const WindowRecord* window);
void DrawFocusMark(QImage& target, const QRect& frame, const QRect& area);
// The virtual key and modifiers of a Qt key event; 0 for a key the program has no number for.
int VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);
LParam KeyModifiersOf(Qt::KeyboardModifiers modifiers);
// The roles a press acts on (Space, Enter, an assistive technology's press).
bool Pressable(AccessRole role);
// Queues a WM_ACCESSACTION from a described control to its top-level window.
void PostAccessAction(WindowRecord* control, AccessAction action, long long value);

// Assistive technology (platform/accessible_controls.cpp). Installs the interfaces of our
// windows and controls; the application object must exist.
void InstallAccessibleControls();
// Tells what the announced changes changed; the program's event pump calls it.
void TellAccessChanges();
// The object assistive technology knows a control by: the rich text control's text widget
// (made now if it was not), any other control's own widget.
QObject* AccessibleObjectOf(WindowRecord* control);

// Widgets of the control classes.
QWidget* MakePictureWidget(WindowRecord* record, QWidget* parent);
QWidget* MakeContainerWidget(WindowRecord* record, QWidget* parent);
QWidget* MakeListBoxWidget(WindowRecord* record, QWidget* parent);
QWidget* MakeRichEditWidget(WindowRecord* record, QWidget* parent);
// The rich text control's text widget, made and given its document if it was not yet.
QWidget* RichEditTextWidget(WindowRecord* record);
QWidget* MakeTooltipWidget(WindowRecord* record);
void ApplyListBoxLook(WindowRecord* record);
void ApplyRichEditLook(WindowRecord* record);

}  // namespace platform_internal
