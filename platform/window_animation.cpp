// AnimateWindow: the blend fade-in as opacity steps, the roll-up as a shrinking visible region.

#include "platform/window_animation.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRegion>
#include <QThread>

#include <algorithm>

#include "platform/message.h"
#include "platform/window_record.h"

using namespace platform_internal;

namespace {

// Blocks the caller while a top-level window fades in or rolls away. Showing calls ShowWindow
// first and then raises the opacity; hiding shrinks the mask first, then updates the record and
// sends WM_SHOWWINDOW itself. Both effects run through one timed loop.
constexpr int kStepMs = 10;

// Opacity and masks do nothing offscreen; the timing stays the same.
bool HasLooks() {
    return QGuiApplication::platformName() != QLatin1String("offscreen");
}

// Runs step(fraction) from 0 to 1 over the time, letting the window system repaint meanwhile.
template <typename Step>
void Animate(int milliseconds, Step step) {
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        const qint64 elapsed = timer.elapsed();
        // Leaving before the division means a duration of zero or less runs only the final
        // step(1.0).
        if (elapsed >= milliseconds) {
            break;
        }
        step(static_cast<double>(elapsed) / milliseconds);
        QGuiApplication::sync();  // property changes may not reach the server otherwise
        PumpEvents();
        // The last sleep is cut to the time left: at 95 of 100 ms it is 5, not 10.
        QThread::msleep(
            static_cast<unsigned long>(std::min<qint64>(kStepMs, milliseconds - elapsed)));
    }
    step(1.0);
}

}  // namespace

bool AnimateWindow(WindowHandle window, int milliseconds, unsigned flags) {
    if (!IsLive(window) || !IsTopLevel(window)) {
        return false;
    }
    QWidget* w = window->widget;
    if (flags & AW_HIDE) {
        if (!window->visible) {
            return false;
        }
        const int width = RectWidth(window->rect);
        const int height = RectHeight(window->rect);
        const bool fromBottom = (flags & AW_VER_NEGATIVE) != 0;
        Animate(milliseconds, [&](double t) {
            if (!HasLooks()) {
                return;
            }
            // With height 200 and t 0.25, 150 rows stay: 0 to 149 with fromBottom, else 50 to 199.
            // At t 1 one row still remains.
            const int shown = static_cast<int>(height * (1.0 - t));
            w->setMask(fromBottom
                           ? QRegion(0, 0, width, std::max(shown, 1))
                           : QRegion(0, height - std::max(shown, 1), width, std::max(shown, 1)));
        });
        ++quietNotices;
        w->hide();
        if (HasLooks()) {
            // Unmasked only once hidden, so the full window does not flash back.
            w->clearMask();
        }
        window->visible = false;
        ++layoutChanges;
        --quietNotices;
        SendMessage(window, WM_SHOWWINDOW, 0, 0);
        return true;
    }
    if (window->visible) {
        return false;
    }
    const bool blend = (flags & AW_BLEND) && HasLooks();
    if (blend) {
        // Set before ShowWindow, or the window would first appear opaque.
        w->setWindowOpacity(0.0);
    }
    ShowWindow(window, (flags & AW_ACTIVATE) ? SW_SHOW : SW_SHOWNA);
    if (flags & AW_BLEND) {
        Animate(milliseconds, [&](double t) {
            if (blend) {
                w->setWindowOpacity(t);
            }
        });
    } else {
        // A negative time would convert to a huge unsigned sleep.
        QThread::msleep(static_cast<unsigned long>(std::max(milliseconds, 0)));
    }
    return true;
}
