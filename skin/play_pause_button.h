#pragma once
// PlayPauseButton: six pictures that follow the play state. Slots: Normal the play symbol
// (stopped), Hover its hover, Pressed pressed and playing (the lit play symbol), PressedHover
// hover while playing, Paused the pause symbol, PausedHover hover while paused.

#include <array>

#include "playback/player_state.h"
#include "skin/image_button.h"

// The button's state for a play state, and the slot that shows it when the pointer is away.
ButtonState PlayPauseStateFor(PlayState state);
ButtonSlot PlayPauseSlotFor(PlayState state);

WindowHandle CreatePlayPauseButton(WindowHandle parent, const std::array<Picture, 6>& pictures,
                                   ControlId controlId, int x, int y, int width, int height);
