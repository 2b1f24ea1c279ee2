#pragma once
// Platform-internal: X11 quirks, each with its reason.

#include <QWidget>

namespace platform_internal {

// Tool windows get the utility type from Qt, which some taskbars still list: ask for no taskbar
// and no pager entry too. Only before the window is mapped (Qt keeps the states it finds then).
// Does nothing off X11.
void MarkSkipTaskbar(QWidget* window);

}  // namespace platform_internal
