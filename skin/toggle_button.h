#pragma once
// ToggleButton: an ImageButton whose pictures follow one on/off flag of PlayerState; the pressed
// picture doubles as the on picture, and an on button shows no hover picture.

#include "playback/player_state.h"
#include "skin/image_button.h"

// The flag a toggle follows, numbered as the design's kinds.
enum class ToggleKind { None = 0, Mute = 1, Loop = 2, Random = 3 };

// The kind's flag in the state.
bool ToggleFlag(ToggleKind kind, const PlayerState& state);
// ToggleOn while the kind's flag is set, else ToggleOff.
ButtonState ToggleStateFor(ToggleKind kind, const PlayerState& state);

// Every toggle button of the MainWindow shows its flag's picture, but the one under the pointer,
// whose picture its hover keeps.
void ShowToggleStates(WindowHandle underPointer);

WindowHandle CreateToggleButton(WindowHandle parent, const ButtonPictures& pictures,
                                ControlId controlId, int x, int y, int width, int height,
                                ToggleKind kind);
