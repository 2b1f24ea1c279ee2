/*
 * Makes the play/pause button and picks its state from the shared playerState. The state is worked
 * out again for each message, so the button keeps no copy that could fall behind the player.
 */
#include "skin/play_pause_button.h"

namespace {

LResult PlayPauseButtonProc(WindowHandle control, unsigned message, WParam wParam, LParam lParam) {
    return HandleButtonMessage(control, message, wParam, lParam, PlayPauseStateFor(playerState));
}

}  // namespace

ButtonState PlayPauseStateFor(const PlayerState& state) {
    if (state.playing == 0 && state.paused == 0) {
        return ButtonState::Stopped;
    }
    if (state.playing == 1 && state.paused == 0) {
        return ButtonState::Playing;
    }
    if (state.playing == 0 && state.paused == 1) {
        return ButtonState::Paused;
    }
    // Reached with playing and paused both 1, or with either holding a value other than 0 or 1.
    return ButtonState::OtherPlayState;
}

WindowHandle CreatePlayPauseButton(WindowHandle parent, const std::array<Picture, 6>& pictures,
                                   ControlId controlId, int x, int y, int width, int height) {
    return CreateButtonControl(parent, pictures, controlId, x, y, width, height,
                               PlayPauseButtonProc);
}
