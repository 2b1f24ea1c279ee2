#include "platform/update_windows.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include "platform/window_record.h"

void UpdateWindows() {
    if (QCoreApplication::instance() == nullptr) {
        return;
    }
    static QElapsedTimer sinceServed;
    if (sinceServed.isValid() && sinceServed.elapsed() < kUpdateWindowsMs) {
        return;
    }
    sinceServed.restart();
    platform_internal::PresentWindows();
    // Mouse and key events stay in the window system's queue until the next full poll.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
