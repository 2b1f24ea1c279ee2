#pragma once
// ToggleButton: an ImageButton whose pictures follow one on/off flag of PlayerState; the pressed
// picture doubles as the on picture, and an on button shows no hover picture.

#include "playback/player_state.h"
#include "skin/image_button.h"

// Kinds: 1 follows muted, 2 loopPlaylist, any other value randomOrder (the program passes 3).
inline constexpr int kMuteToggle = 1;
inline constexpr int kLoopToggle = 2;
inline constexpr int kRandomToggle = 3;

// ToggleOn when the kind's flag equals 1, else ToggleOff.
ButtonState ToggleStateFor(int kind, const PlayerState& state);

WindowHandle CreateToggleButton(WindowHandle parent, const ButtonPictures& pictures,
                                ControlId controlId, int x, int y, int width, int height, int kind);
