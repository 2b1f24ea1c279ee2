#pragma once
// Platform-internal: X11 quirks, each with its reason.

#include <QWidget>

namespace platform_internal {

// Tool windows are made as ordinary windows (a utility window is hidden by KWin while another
// program is active): ask for no taskbar and no pager entry. Only before the window is mapped
// (Qt keeps the states it finds then). Does nothing off X11.
void MarkSkipTaskbar(QWidget* window);

}  // namespace platform_internal
