#pragma once
// The three windows of the player, made once at start-up and kept until exit, and the lookup of a
// control by its ControlId (unique over the three windows).

#include <utility>
#include <vector>

#include "platform/bitmap.h"
#include "platform/window.h"

inline constexpr int kMainWindowId = 0;
inline constexpr int kPlaylistWindowId = 77;
inline constexpr int kInfoWindowId = 86;

// The id given to windows that no one looks up by number (tooltips).
inline constexpr int kNoControlId = -1;

struct SkinWindows {
    WindowHandle main = nullptr;
    WindowHandle playlist = nullptr;
    WindowHandle info = nullptr;
    WindowHandle banner = nullptr;  // ControlId 73: a press on it moves the MainWindow
    // The level meter's two images, copies of the empty meter grid (ImageId 46).
    BitmapHandle leftMeter;
    BitmapHandle rightMeter;
    // Each tooltip made, with the ControlId of its control, in the order they were made.
    std::vector<std::pair<int, WindowHandle>> tooltips;
};

inline SkinWindows skinWindows;

// The MainWindow, then the PlaylistWindow against its right edge (left + 240, top + 16), hidden.
void BuildWindows();

// The control with this ControlId in any of the three windows; nullptr when there is none.
WindowHandle ControlById(int controlId);
