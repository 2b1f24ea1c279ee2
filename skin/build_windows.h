#pragma once
// Start-up's window builds: the MainWindow, then the PlaylistWindow against its right edge.

// The MainWindow, then the PlaylistWindow at (left + 240, top + 16), hidden.
void BuildWindows();
