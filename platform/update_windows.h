#pragma once
// Painting while the program is busy: a long task (probing a folder of songs one by one) calls
// UpdateWindows between items, so the windows keep showing what changed, while the user's input
// waits for the program's next poll as it would if nothing were served.

// Serves the window system's waiting events apart from input (paints, exposures, the window
// manager's moves), at most once every kUpdateWindowsMs; calls in between return at once, so a
// loop may call it for every item. Does nothing before the application object exists.
constexpr int kUpdateWindowsMs = 20;
void UpdateWindows();
