// The widget of a top-level window: its picture composed from the background and the pictures on
// it, sent to the screen as it changes, and the window system's notices turned into messages.

#include "platform/popup_widget.h"

#include <QBackingStore>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/message.h"
#include "platform/system.h"

using namespace platform_internal;

namespace {

// Copies the pattern, repeated from the top-left corner, into one rectangle of the target.
void FillWithPattern(QImage& target, const QRect& area, const Bitmap& pattern) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const Pixel* row = pattern.pixels.data() + static_cast<std::size_t>(y % pattern.height) *
                                                       static_cast<std::size_t>(pattern.width);
        auto* out = reinterpret_cast<Pixel*>(target.scanLine(y));
        for (int x = area.left(); x <= area.right();) {
            const int from = x % pattern.width;
            const int count = std::min(pattern.width - from, area.right() + 1 - x);
            std::copy_n(row + from, count, out + x);
            x += count;
        }
    }
}


}  // namespace

// Top-level windows whose pictures changed since they were last sent to the screen.
std::vector<WindowRecord*>& platform_internal::WindowsToPresent() {
    static std::vector<WindowRecord*> windows;
    return windows;
}

PopupWidget::PopupWidget(WindowRecord* record) : record_(record) {
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PopupWidget::RepaintArea(const QRect& area) {
    Stale(area);
    if (unpresented_.isEmpty()) {
        // Not an event of its own: posting one wakes the event loop through a pipe, a write
        // and a read for every change of the meter.
        WindowsToPresent().push_back(record_);
    }
    unpresented_ += area;
}

void PopupWidget::Present() {
    const QRegion area = std::exchange(unpresented_, QRegion()) & rect();
    if (!area.isEmpty() && !PresentDirectly(area)) {
        update(area);
    }
}

void PopupWidget::paintEvent(QPaintEvent* event) {
    Compose();
    QPainter painter(this);
    for (const QRect& r : event->region()) {
        painter.drawImage(r, picture_, r);
    }
    Enqueue({record_, WM_ERASEBKGND, 0, 0});
}

void PopupWidget::closeEvent(QCloseEvent* event) {
    event->ignore();  // the program decides; WM_CLOSE only asks
    Enqueue({record_, WM_CLOSE, 0, 0});
}

// The window manager moved the window: a drag with its modifier key, a keyboard move, a place
// of its own choosing. Until the program's own last place is settled, a report may be of one
// of the places it gave.
void PopupWidget::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (record_->placedAtMs == 0) {
        TakeWindowSystemPlace(record_, geometry().topLeft());  // the client area, as kept
    }
}

void PopupWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) {
        // Every change passes here, ours and the window manager's: a minimized window is no
        // longer under the pointer.
        record_->shownState = windowState();
        ++layoutChanges;
    }
    if (event->type() == QEvent::WindowStateChange && quietNotices == 0) {
        const Qt::WindowStates state = windowState();
        const WParam kind = (state & Qt::WindowMinimized)   ? SIZE_MINIMIZED
                            : (state & Qt::WindowMaximized) ? SIZE_MAXIMIZED
                                                            : SIZE_RESTORED;
        Enqueue({record_, WM_SIZE, kind,
                 MakeLParam(RectWidth(record_->rect), RectHeight(record_->rect))});
    } else if (event->type() == QEvent::ActivationChange) {
        FollowServerStacking();  // a manager that stacks its own way raises what it activates
        Enqueue({record_, WM_ACTIVATE, isActiveWindow() ? WA_ACTIVE : WA_INACTIVE, 0});
    }
    QWidget::changeEvent(event);
}

// The changed places go straight into the window's backing store and out to the screen. A
// widget repaint does the same through the toolkit's repaint manager, a painter and a paint
// event, which cost more than the pixels themselves at the meter's rate of several dozen
// changes a second. The ordinary repaint is kept where the window is not plainly on screen
// at its size and scale, or where another control (a list, a text) lies in the changed place
// and must paint itself.
bool PopupWidget::PresentDirectly(const QRegion& area) {
    QWindow* window = windowHandle();
    QBackingStore* store = backingStore();
    if (window == nullptr || store == nullptr || !isVisible() || !window->isExposed() ||
        devicePixelRatio() != 1 || store->size() != size() || HoldsOtherControls(area)) {
        return false;
    }
    Compose();
    store->beginPaint(area);
    QPaintDevice* device = store->paintDevice();
    QImage* image = device != nullptr && device->devType() == QInternal::Image
                        ? static_cast<QImage*>(device)
                        : nullptr;
    if (image != nullptr && image->size() == picture_.size() &&
        (image->format() == QImage::Format_RGB32 ||
         image->format() == QImage::Format_ARGB32_Premultiplied)) {
        // Both are 32-bit words of the same layout, and the picture is opaque.
        for (const QRect& r : area) {
            for (int y = r.top(); y <= r.bottom(); ++y) {
                std::copy_n(reinterpret_cast<const QRgb*>(picture_.constScanLine(y)) + r.left(),
                            r.width(), reinterpret_cast<QRgb*>(image->scanLine(y)) + r.left());
            }
        }
    } else if (device != nullptr) {
        QPainter painter(device);
        for (const QRect& r : area) {
            painter.drawImage(r, picture_, r);
        }
    }
    store->endPaint();
    store->flush(area, window);
    Enqueue({record_, WM_ERASEBKGND, 0, 0});
    return true;
}

bool PopupWidget::HoldsOtherControls(const QRegion& area) const {
    for (const WindowRecord* child : record_->children) {
        if (!PaintedByWindow(child) && !child->widget->isHidden() &&
            area.intersects(QRectOf(child->rect))) {
            return true;
        }
    }
    return false;
}

bool PopupWidget::CoveredByOnePicture(const QRect& area) const {
    for (const WindowRecord* child : record_->children) {
        if (PaintedByWindow(child) && !child->widget->isHidden() && child->image &&
            child->image->mask.empty() &&
            child->image->pixels.size() ==
                static_cast<std::size_t>(child->image->width) * child->image->height &&
            QRect(child->rect.left, child->rect.top,
                  std::min(child->image->width, RectWidth(child->rect)),
                  std::min(child->image->height, RectHeight(child->rect)))
                .contains(area)) {
            return true;
        }
    }
    return false;
}

// A key for the window, or one a control of it did not take: the focused control's own keys
// (platform/control_access.cpp), else WM_KEYDOWN for the program. Keys the program has no number
// for go on to Qt.
void PopupWidget::keyPressEvent(QKeyEvent* event) {
    const int key = VirtualKeyOf(event->key(), event->modifiers());
    if (key == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    const LParam modifiers = KeyModifiersOf(event->modifiers());
    if (!FocusedControlKey(key, modifiers)) {
        Enqueue({record_, WM_KEYDOWN, static_cast<WParam>(key), modifiers});
    }
}

bool PopupWidget::focusNextPrevChild(bool next) {
    return MoveFocus(next) || QWidget::focusNextPrevChild(next);
}

// Brings the out-of-date parts of the window's picture up to date: background, then the
// pictures on it, then the focus mark where it stands.
void PopupWidget::Compose() {
    const QRect whole(QPoint(0, 0), size());
    const BitmapHandle& pattern = record_->background;
    const bool patterned =
        pattern && pattern->width > 0 && pattern->height > 0 &&
        pattern->pixels.size() == static_cast<std::size_t>(pattern->width) * pattern->height;
    const QRgb colour = palette().window().color().rgb();
    if (picture_.size() != size() || pattern_ != pattern || (!patterned && colour_ != colour)) {
        if (picture_.size() != size()) {
            picture_ = QImage(size(), QImage::Format_RGB32);
        }
        pattern_ = pattern;
        colour_ = colour;
        stale_ = whole;
    }
    const QRegion area = stale_ & whole;
    stale_ = QRegion();
    const QRect mark = FocusMarkOn(record_);
    for (const QRect& r : area) {
        // Where one picture covers the whole rectangle, no background shows.
        if (!CoveredByOnePicture(r)) {
            FillBackground(r, patterned ? pattern.get() : nullptr, colour);
        }
        ComposePictures(record_, picture_, r);
        if (!mark.isNull() && r.intersects(mark)) {
            DrawFocusMark(picture_, mark, r);
        }
    }
}

void PopupWidget::FillBackground(const QRect& area, const Bitmap* pattern, QRgb colour) {
    if (pattern != nullptr) {
        FillWithPattern(picture_, area, *pattern);
        return;
    }
    for (int y = area.top(); y <= area.bottom(); ++y) {
        std::fill_n(reinterpret_cast<QRgb*>(picture_.scanLine(y)) + area.left(), area.width(),
                    colour);
    }
}
