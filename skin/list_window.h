#pragma once
// The playlist window's list box (ControlId 81): one row per playlist entry, refilled from the
// playlist. Its row count and selected row reach playback through the hooks (InstallSkinHooks).

#include "platform/window.h"

// The list box, or none before the playlist window is built.
WindowHandle PlaylistList();
void EmptyList();

// Appends one row per entry, in playlist order, to what the list holds; the playlist's cursor
// stays where it is. Between rows the waiting window messages are served and dropped, so the
// list grows visibly during a long refill.
void RefillList();
