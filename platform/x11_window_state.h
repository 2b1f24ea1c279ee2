#pragma once
// Platform-internal: X11 quirks, each with its reason.

#include <QPoint>
#include <QWidget>

#include <optional>
#include <vector>

namespace platform_internal {

// Tool windows are made as ordinary windows (a utility window is hidden by KWin while another
// program is active): ask for no taskbar and no pager entry. Only before the window is mapped
// (Qt keeps the states it finds then). Does nothing off X11.
void MarkSkipTaskbar(QWidget* window);

// Where the X server has the window's client area now, in the program's pixels: a round trip,
// for when the window manager's reports cannot be told from the reports of the program's own
// moves. Nothing off X11 or before the window exists.
std::optional<QPoint> ServerPosition(QWidget* window);

// Those of the windows that the X server has among the root's children or directly inside one
// (a window manager's frame), bottom first, as it stacks them now. Empty off X11.
std::vector<QWidget*> ServerStacking(const std::vector<QWidget*>& windows);

}  // namespace platform_internal
