/*
 * Makes buttons that show a player flag without storing it: the kind picks a window procedure at
 * creation, and that procedure reads the flag from the shared playerState at each message.
 */
#include "skin/toggle_button.h"

namespace {

// A window procedure's signature has no room for the kind, so each kind gets its own
// instantiation.
template <int Kind>
LResult ToggleButtonProc(WindowHandle control, unsigned message, WParam wParam, LParam lParam) {
    return HandleButtonMessage(control, message, wParam, lParam, ToggleStateFor(Kind, playerState));
}

}  // namespace

ButtonState ToggleStateFor(int kind, const PlayerState& state) {
    const int flag = kind == kMuteToggle   ? state.muted
                     : kind == kLoopToggle ? state.loopPlaylist
                                           : state.randomOrder;
    return flag == 1 ? ButtonState::ToggleOn : ButtonState::ToggleOff;
}

WindowHandle CreateToggleButton(WindowHandle parent, const ButtonPictures& pictures,
                                ControlId controlId, int x, int y, int width, int height,
                                int kind) {
    // Falls through in the same order as ToggleStateFor, so kind 7 gets both the random procedure
    // and the random flag.
    const WindowProcedure procedure = kind == kMuteToggle   ? ToggleButtonProc<kMuteToggle>
                                      : kind == kLoopToggle ? ToggleButtonProc<kLoopToggle>
                                                            : ToggleButtonProc<kRandomToggle>;
    return CreateButtonControl(parent, pictures, controlId, x, y, width, height, procedure);
}
