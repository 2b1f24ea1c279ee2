#pragma once
// What a control is to the keyboard and to assistive technology: its role, its name, and where
// its state, value or text are read. The program describes each control once; the layer then
// lets Tab reach it in the given order, shows the focus mark on it once a key has been used, and
// offers it to screen readers through the desktop's accessibility bus (AT-SPI on X11):
//
// - each top-level window as a window named by its title, its described controls as its
//   children in their order; undescribed controls (Ignored) and containers are left out and the
//   described controls inside them take their place;
// - a PushButton or Link with a press action, and the state text, if any, as its description;
//   a CheckButton as a check box with its state; a Slider with its value, range and step, which
//   an assistive technology may set; a Label named by what it shows, with its name as its
//   description, and its text readable; a List with one item per row, the selected one
//   selected, each named by its text and its row note; the Text control's text readable.
//
// What a user does to a described control without the mouse (Space or Enter on the focused
// control, an assistive technology's press, a focused slider moved by a key or set to a value)
// comes back as a WM_COMMAND notification of kind NotificationKind::Action from the control, its
// code an AccessAction, taken at the next poll like any other; nothing here acts on the program.

#include <functional>
#include <initializer_list>
#include <string>

#include "platform/bitmap.h"
#include "platform/window.h"

enum class AccessRole {
    Ignored,      // not offered: decoration; its children are offered in its place
    PushButton,   // pressed: Action Press
    CheckButton,  // a push button with an on/off state
    Slider,       // value, minimum, maximum and step; set: Action SetValue
    Label,        // static text: what it shows
    Link,         // a picture that opens a page when pressed
    List,         // a list box: its rows are its items
    Text,         // read-only text (the rich-text control)
};

struct SliderValue {
    int value = 0;
    int minimum = 0;
    int maximum = 100;
    int step = 1;
};

struct ControlAccess {
    AccessRole role = AccessRole::Ignored;
    std::string name;
    int order = 0;                       // Tab's order within the window, lowest first
    std::function<bool()> checked;       // CheckButton: whether it is on
    std::function<std::string()> text;   // Label: what it shows; others: a state to tell
    std::function<SliderValue()> value;  // Slider: where it stands now
    // List: a word told after a row's text ("playing"); empty for none.
    std::function<std::string(int row)> rowNote;
    // Changes are told at most this often, the last one always (a clock would talk all the time).
    int changeIntervalMs = 0;
};

// What came back from a described control; the notification's code.
enum class AccessAction { Press = 0, SetValue = 1 };

// Describes a control (again: the description replaces the earlier one). The value of a SetValue
// action rides in the notification as the message's lParam.
void SetControlAccess(WindowHandle control, ControlAccess access);

// What may have changed in a described control: its name, its state (checked, or a button's state
// text), its value, what a Label shows, or a List's selected row.
enum class AccessChange { Name, State, Value, Text, Selection };
// Tells assistive technology about a change once the program next takes its events (when the
// command that made it has run to its end), and only when what it tells differs from what it
// last told; a state read before the change took place is right to announce. Costs nothing, and
// keeps nothing, while no assistive technology listens.
void AnnounceAccessChange(WindowHandle control, AccessChange change);
// True while some assistive technology is listening.
bool AccessibilityActive();

// The order in which Tab goes through the top-level windows: a window is passed over while it is
// hidden. Without one, Tab goes through every top-level window in the order they were made.
void SetTabWindowOrder(std::initializer_list<WindowHandle> windows);
// The control that takes the keyboard whenever its window is given it (the list of a panel).
void SetFocusProxy(WindowHandle window, WindowHandle control);
// The focus mark's colour; it is drawn as a one-pixel dotted frame just inside the control.
void SetFocusMarkColor(Pixel color);
