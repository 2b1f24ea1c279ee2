#pragma once
// The one way to change PlayerState. Only playback's own files include this header (the layer
// check fails on any other); the rest of the program changes playback through its functions.

#include "playback/player_state.h"

PlayerState& WritablePlayerState();
