/*
 * Turns mouse messages on a picture control into a choice among its decoded images. Creation hangs
 * two window properties on the control, the image record and the procedure it had before, and
 * message handling reads both back from the window, so no list of buttons is kept here. State and
 * message pick a slot, the slot picks an image, and the message then goes on to the earlier
 * procedure whatever was shown. The record lives until WM_DESTROY.
 */
#include "skin/image_button.h"

#include <memory>

#include "platform/control_access.h"
#include "platform/mouse.h"
#include "platform/picture_control.h"
#include "platform/window_property.h"

namespace {

// Slots for WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP and WM_MOUSELEAVE.
struct SlotRow {
    ButtonSlot move;
    ButtonSlot down;
    ButtonSlot up;
    ButtonSlot leave;
};

constexpr SlotRow SlotRowFor(ButtonState state) {
    using enum ButtonSlot;
    switch (state) {
        case ButtonState::Plain:
        case ButtonState::ToggleOff:
        case ButtonState::Stopped:
            return {Hover, Pressed, Normal, Normal};
        case ButtonState::ToggleOn:
            // A three-picture set leaves PressedHover empty, so a move keeps the current picture:
            // a toggle that is on looks the same with the pointer over it.
            return {Keep, Pressed, Pressed, Pressed};
        case ButtonState::Playing:
            return {PressedHover, Pressed, Pressed, Pressed};
        case ButtonState::Paused:
            return {PausedHover, Pressed, Normal, Paused};
    }
    // Reached only by a value outside the enum; the picture then stays as it is.
    return {Keep, Keep, Keep, Keep};
}

LResult ImageButtonProc(WindowHandle control, unsigned message, WParam wParam, LParam lParam) {
    return HandleButtonMessage(control, message, wParam, lParam, ButtonState::Plain);
}

}  // namespace

ButtonImages* ButtonImagesOf(WindowHandle control) {
    return static_cast<ButtonImages*>(GetProp(control, kButtonImagesProperty));
}

void ShowButtonSlot(WindowHandle control, ButtonSlot slot) {
    const ButtonImages* images = ButtonImagesOf(control);
    if (images == nullptr) {
        return;
    }
    const BitmapHandle image = images->Slot(slot);
    if (image != nullptr) {
        SendMessage(control, STM_SETIMAGE, IMAGE_BITMAP, BitmapParam(image));
    }
}

void ShowToggleSlot(WindowHandle control, bool on) {
    ShowButtonSlot(control, on ? ButtonSlot::Pressed : ButtonSlot::Normal);
    AnnounceAccessChange(control, AccessChange::State);
}

ButtonSlot ButtonSlotFor(ButtonState state, unsigned message) {
    const SlotRow row = SlotRowFor(state);
    switch (message) {
        case WM_MOUSEMOVE:
            return row.move;
        case WM_LBUTTONDOWN:
            return row.down;
        case WM_LBUTTONUP:
            return row.up;
        case WM_MOUSELEAVE:
            return row.leave;
        default:
            return ButtonSlot::Keep;
    }
}

WindowHandle CreateButtonControl(WindowHandle parent, std::span<const Picture> pictures,
                                 ControlId controlId, int x, int y, int width, int height,
                                 WindowProcedure procedure) {
    // Held by unique_ptr until the control exists, so the early return below frees the record.
    auto images = std::make_unique<ButtonImages>();
    // Bounded by both sizes: three pictures fill slots 1 to 3 and leave the other three null, and
    // pictures past the sixth are ignored.
    for (std::size_t i = 0; i < pictures.size() && i < images->slots.size(); ++i) {
        images->slots[i] = DecodePicture(pictures[i]);
    }
    const WindowHandle control =
        CreateWindowEx(0, WindowClass::Static, "", WS_CHILD | WS_VISIBLE | SS_NOTIFY, x, y, width,
                       height, parent, Number(controlId));
    if (control == nullptr) {
        return nullptr;
    }
    Static_SetImage(control, images->Slot(ButtonSlot::Normal));
    // Ownership passes to the window property here; the WM_DESTROY branch of HandleButtonMessage
    // deletes the record.
    SetProp(control, kButtonImagesProperty, images.release());
    const WindowProcedure replaced = SetWindowProcedure(control, procedure);
    SetProp(control, kOldProcProperty, reinterpret_cast<void*>(replaced));
    return control;
}

LResult HandleButtonMessage(WindowHandle control, unsigned message, WParam wParam, LParam lParam,
                            ButtonState state) {
    ButtonImages* images = ButtonImagesOf(control);
    if (images != nullptr) {
        if (message == WM_MOUSEMOVE) {
            // Windows drops the request once WM_MOUSELEAVE has been sent, so a single request at
            // creation would miss every later visit of the pointer.
            TrackMouseEvent(TME_LEAVE, control);
        }
        const ButtonSlot slot = ButtonSlotFor(state, message);
        if (slot != ButtonSlot::Keep) {
            ShowButtonSlot(control, slot);
        }
    }
    const auto replaced = reinterpret_cast<WindowProcedure>(GetProp(control, kOldProcProperty));
    const LResult result =
        replaced != nullptr ? CallWindowProc(replaced, control, message, wParam, lParam) : 0;
    // Cleanup follows the call above, so the replaced procedure handles WM_DESTROY with both
    // properties still in place. RemoveProp returns the stored pointer, and deleting nullptr does
    // nothing.
    if (message == WM_DESTROY) {
        // The window goes; so does everything the button hung on it.
        RemoveProp(control, kOldProcProperty);
        delete static_cast<ButtonImages*>(RemoveProp(control, kButtonImagesProperty));
    }
    return result;
}

WindowHandle CreateImageButton(WindowHandle parent, const ButtonPictures& pictures,
                               ControlId controlId, int x, int y, int width, int height) {
    return CreateButtonControl(parent, pictures, controlId, x, y, width, height, ImageButtonProc);
}
