#pragma once
// The three windows of the player, made once at start-up and kept until exit, and the lookup of a
// control by its ControlId (unique over the three windows): what every drawing file uses. The
// builds are skin/build_windows.h.

#include <utility>
#include <vector>

#include "names/ids.h"
#include "platform/bitmap.h"
#include "platform/window.h"

struct SkinWindows {
    WindowHandle main = nullptr;  // the one way to the MainWindow
    WindowHandle playlist = nullptr;
    WindowHandle info = nullptr;
    WindowHandle banner = nullptr;  // ControlId::Banner
    // The level meter's two images, copies of the empty meter grid (ImageId::MeterGrid).
    BitmapHandle leftMeter;
    BitmapHandle rightMeter;
    // Each tooltip made, with the ControlId of its control, in the order they were made.
    std::vector<std::pair<ControlId, WindowHandle>> tooltips;
};

inline SkinWindows skinWindows;

// The control with this ControlId in any of the three windows; nullptr when there is none. The
// one way to find a control.
WindowHandle ControlById(ControlId controlId);
