#pragma once
// The InfoWindow (WindowId 86): a hidden 180×164 tool window showing the information document,
// centred, in the light panel colour, read-only, inside a clipping panel.

// Builds the window at a screen position, hidden, with no taskbar entry. Nothing is built when
// the window cannot be opened.
void BuildInfoWindow(int x, int y);
