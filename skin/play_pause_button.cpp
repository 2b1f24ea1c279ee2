#include "skin/play_pause_button.h"

namespace {

LResult PlayPauseButtonProc(WindowHandle control, unsigned message, WParam wParam, LParam lParam) {
    return HandleButtonMessage(control, message, wParam, lParam,
                               PlayPauseStateFor(playerState.playState));
}

}  // namespace

ButtonState PlayPauseStateFor(PlayState state) {
    switch (state) {
        case PlayState::Playing:
            return ButtonState::Playing;
        case PlayState::Paused:
            return ButtonState::Paused;
        case PlayState::Stopped:
            break;
    }
    return ButtonState::Stopped;
}

ButtonSlot PlayPauseSlotFor(PlayState state) {
    // The slot a leaving pointer leaves behind is the state's own picture.
    return ButtonSlotFor(PlayPauseStateFor(state), WM_MOUSELEAVE);
}

WindowHandle CreatePlayPauseButton(WindowHandle parent, const std::array<Picture, 6>& pictures,
                                   ControlId controlId, int x, int y, int width, int height) {
    return CreateButtonControl(parent, pictures, controlId, x, y, width, height,
                               PlayPauseButtonProc);
}
