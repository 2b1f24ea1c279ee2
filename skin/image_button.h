#pragma once
// ImageButton: a picture control whose picture follows the mouse (normal, hover, pressed). The
// button only chooses pictures; its click reaches the main loop as the picture control's own
// left-click event. ToggleButton and PlayPauseButton are built on the same record and procedure.
//
// Each button keeps its ButtonImages record under the window property "Imginfo" and the
// procedure it replaced under "OldProc"; property names ignore letter case, so others read them
// back as "imginfo" and "oldproc". Every message is passed on to the replaced procedure.

#include <array>
#include <span>
#include <string_view>

#include "platform/message.h"
#include "platform/window.h"
#include "skin/image_catalogue.h"

inline constexpr std::string_view kButtonImagesProperty = "Imginfo";
inline constexpr std::string_view kOldProcProperty = "OldProc";

// A button's six picture slots, numbered from 1 as the program names them. Buttons of three
// pictures fill Normal, Hover and Pressed (which doubles as a toggle's on picture); the
// Play/Pause button shows Pressed while playing and PressedHover under the pointer then, and
// Paused and PausedHover while paused. Keep names no slot: the picture stays.
enum class ButtonSlot { Keep = 0, Normal, Hover, Pressed, PressedHover, Paused, PausedHover };

// The images of the six slots, in slot order. The images belong to this button alone.
struct ButtonImages {
    std::array<BitmapHandle, 6> slots;
    BitmapHandle Slot(ButtonSlot slot) const {
        const int number = static_cast<int>(slot);
        return number >= 1 && number <= 6 ? slots[static_cast<std::size_t>(number - 1)] : nullptr;
    }
};

// The record of a button, read from "imginfo"; nullptr for a control that is not a button.
ButtonImages* ButtonImagesOf(WindowHandle control);

// Sends the control STM_SETIMAGE with the image of one slot; nothing for an empty slot or a
// control without a record.
void ShowButtonSlot(WindowHandle control, ButtonSlot slot);
// A toggle's picture for its state: the pressed one while on, the normal one while off.
void ShowToggleSlot(WindowHandle control, bool on);

// What a button's picture depends on when a message arrives.
enum class ButtonState {
    Plain,      // ImageButton
    ToggleOff,  // ToggleButton whose flag is not 1
    ToggleOn,   // ToggleButton whose flag is 1
    Stopped,    // PlayPauseButton, by the play state
    Playing,
    Paused,
};

// The slot a message shows in a state, or Keep (messages other than WM_MOUSEMOVE,
// WM_LBUTTONDOWN, WM_LBUTTONUP and WM_MOUSELEAVE change nothing).
ButtonSlot ButtonSlotFor(ButtonState state, unsigned message);

// Creates the button's picture control in parent at (x, y), width × height, showing the first
// picture, with one decoded image per picture in slot order, its record as "Imginfo", the given
// procedure installed and the replaced one kept as "OldProc". nullptr when the control cannot be
// made.
WindowHandle CreateButtonControl(WindowHandle parent, std::span<const Picture> pictures,
                                 ControlId controlId, int x, int y, int width, int height,
                                 WindowProcedure procedure);

// What every button procedure does with a message in a state: at a move it asks for
// WM_MOUSELEAVE (TrackMouseEvent, again at every move), shows the slot of the table, then passes
// the message unchanged to "oldproc" and returns its result. The record goes with the window.
LResult HandleButtonMessage(WindowHandle control, unsigned message, WParam wParam, LParam lParam,
                            ButtonState state);

// An ImageButton from a set of normal, hover and pressed pictures.
WindowHandle CreateImageButton(WindowHandle parent, const ButtonPictures& pictures,
                               ControlId controlId, int x, int y, int width, int height);
