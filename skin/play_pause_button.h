#pragma once
// PlayPauseButton: six pictures that follow the play state. Slots: 1 play symbol (stopped),
// 2 its hover, 3 pressed and playing (the lit play symbol), 4 hover while playing, 5 the pause
// symbol (paused), 6 hover while paused.

#include <array>

#include "playback/player_state.h"
#include "skin/image_button.h"

// Stopped, Playing, Paused, or OtherPlayState for any other combination of playing and paused.
ButtonState PlayPauseStateFor(const PlayerState& state);

WindowHandle CreatePlayPauseButton(WindowHandle parent, const std::array<Picture, 6>& pictures,
                                   ControlId controlId, int x, int y, int width, int height);
