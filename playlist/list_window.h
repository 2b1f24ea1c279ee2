#pragma once
// The playlist window's list box (ControlId 81): one row per playlist entry, refilled from the
// playlist, and its selected row, which the commands read and set.

#include "platform/window.h"
#include "skin/playlist_window.h"  // kPlaylistListId

// The list box, or none before the playlist window is built.
WindowHandle PlaylistList();
int ListRowCount();
// The selected row; -1 when none.
int SelectedRow();
// Selects row; -1 selects none.
void SelectRow(int row);
void EmptyList();

// Appends one row per entry, in playlist order, to what the list holds (the cursor ends on the
// last entry). Between rows the waiting window messages are served and dropped, so the list
// grows visibly during a long refill.
void RefillList();
