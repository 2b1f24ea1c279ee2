// Window records and the window calls of window.h.

#include "platform/window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/font.h"
#include "platform/message.h"
#include "platform/popup_widget.h"
#include "platform/qt_bridge.h"
#include "platform/system.h"
#include "platform/tray_icon.h"
#include "platform/window_record.h"
#include "platform/x11_window_state.h"

using namespace platform_internal;

namespace {

std::unordered_map<const QWidget*, WindowRecord*>& WidgetRecords() {
    static std::unordered_map<const QWidget*, WindowRecord*> records;
    return records;
}

std::uint64_t nextStackOrder = 1;
bool managerPlacesWindows = false;  // see FollowServerStacking

// The offscreen platform keeps no stacking and complains about every raise.
bool HasStacking() {
    return QGuiApplication::platformName() != QLatin1String("offscreen");
}

}  // namespace

QRect platform_internal::QRectOf(const Rect& r) {
    return {r.left, r.top, RectWidth(r), RectHeight(r)};
}

// The window system has the window at a place the program did not give it: the record takes it,
// so that what is under the pointer and where the panels dock follow the window, and the window
// hears WM_MOVE as after a move of ours.
void platform_internal::TakeWindowSystemPlace(WindowRecord* r, const QPoint& at) {
    Rect& rect = r->rect;
    if (r->refusedPlace && at.x() == r->refusedPlace->left && at.y() == r->refusedPlace->top) {
        r->refusedPlace.reset();  // not refused after all: the manager was only slow
    }
    if (at.x() == rect.left && at.y() == rect.top) {
        return;
    }
    rect = {at.x(), at.y(), at.x() + RectWidth(rect), at.y() + RectHeight(rect)};
    ++layoutChanges;
    Enqueue({r, WM_MOVE, 0, MakeLParam(rect.left, rect.top)});
}

namespace {

// How long after the program last gave a window a place the window system may still report
// places the program gave: a slide or a drag gives one every few milliseconds, reported back in
// turn, late under a window manager. Once the window has kept still that long, its place is
// settled: the X server is asked where the window is, and later reports are the manager's.
constexpr std::uint32_t kPlaceSettleMs = 250;

// A window manager may refuse a place the program gave (weston keeps a mapped window where it
// is) and say so only among the reports of the program's own places, which are not taken: once
// the window has kept still, the X server's word settles it.
void SettlePlace(WindowRecord* r) {
    if (!IsLive(r) || r->placedAtMs == 0) {
        return;
    }
    const std::uint32_t still = GetTickCount() - r->placedAtMs;
    if (still < kPlaceSettleMs) {  // placed again since: look again once it keeps still
        QTimer::singleShot(std::chrono::milliseconds(kPlaceSettleMs - still), Qt::PreciseTimer,
                           r->widget, [r] { SettlePlace(r); });
        return;
    }
    r->placedAtMs = 0;
    const std::optional<QPoint> at = ServerPosition(r->widget);
    if (at && (at->x() != r->rect.left || at->y() != r->rect.top)) {
        r->refusedPlace = r->rect;
        managerPlacesWindows = true;
        TakeWindowSystemPlace(r, *at);
    }
    FollowServerStacking();
}


// Tool windows are ordinary windows to the window system, kept off the taskbar by their states
// (MarkSkipTaskbar): as Qt's tool type, utility windows transient for the program, KWin hides
// them whenever another program is active and weston places them at its top-left corner.
Qt::WindowFlags FlagsOf(const WindowRecord* r) {
    Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint;
    if (r->topmost) {
        flags |= Qt::WindowStaysOnTopHint;
    }
    return flags;
}

// Every place the program gives a window goes through here, noted: the window system reports
// each one back a little later, and a report that comes before the place is settled is ours, not
// a move by someone else.
void Place(WindowRecord* r, const Rect& place) {
    if (r->refusedPlace != place) {
        r->refusedPlace.reset();
    }
    const bool settled = r->placedAtMs == 0;
    r->placedAtMs = std::max<std::uint32_t>(GetTickCount(), 1);
    r->widget->setGeometry(place.left, place.top, RectWidth(place), RectHeight(place));
    if (settled) {
        QTimer::singleShot(std::chrono::milliseconds(kPlaceSettleMs), Qt::PreciseTimer, r->widget,
                           [r] { SettlePlace(r); });
    }
}

// Shown windows keep their native window (re-creating one makes it vanish and reappear); hidden
// ones may take the flags the ordinary way.
void ApplyFlags(WindowRecord* r) {
    const Qt::WindowFlags flags = FlagsOf(r);
    QWidget* w = r->widget;
    if (w->windowFlags() == flags) {
        return;
    }
    if (w->isVisible() && w->windowHandle() != nullptr) {
        w->overrideWindowFlags(flags);
        w->windowHandle()->setFlags(flags);
        QGuiApplication::sync();  // otherwise the change may wait for something else to flush
    } else {
        w->setWindowFlags(flags);
        Place(r, r->rect);
    }
}

// Children of a live window are live: the search needs no check per level.
WindowRecord* FindDescendant(const WindowRecord* parent, int id) {
    for (WindowRecord* child : parent->children) {
        if (child->id == id) {
            return child;
        }
        if (WindowRecord* found = FindDescendant(child, id)) {
            return found;
        }
    }
    return nullptr;
}

void CollectSubtree(WindowRecord* r, std::vector<WindowRecord*>& out) {
    out.push_back(r);
    for (WindowRecord* child : r->children) {
        CollectSubtree(child, out);
    }
}

Point ClientOrigin(const WindowRecord* r) {
    if (r->parent == nullptr || r->windowClass == WindowClass::Tooltip) {
        return {r->rect.left, r->rect.top};
    }
    const Point p = ClientOrigin(r->parent);
    return {p.x + r->rect.left, p.y + r->rect.top};
}

void SendSizeAndMove(WindowRecord* r, const Rect& old) {
    if (old.left != r->rect.left || old.top != r->rect.top) {
        SendMessage(r, WM_MOVE, 0, MakeLParam(r->rect.left, r->rect.top));
    }
    if (IsLive(r) &&
        (RectWidth(old) != RectWidth(r->rect) || RectHeight(old) != RectHeight(r->rect))) {
        SendMessage(r, WM_SIZE, SIZE_RESTORED, MakeLParam(RectWidth(r->rect), RectHeight(r->rect)));
    }
}

void SetTopmost(WindowRecord* r, bool on) {
    if (r->topmost == on) {
        return;
    }
    r->topmost = on;
    ++layoutChanges;
    ApplyFlags(r);
}

// The window system maps a window after the show returns, and Qt holds back an activation asked
// for before the map until the map comes: that late activation would win over any window
// activated meanwhile. Activating calls therefore wait for the map first, as a show that
// activates returns with the window shown.
constexpr qint64 kMapWaitMs = 1000;

void WaitUntilMapped(WindowRecord* r) {
    QWindow* handle = r->widget->windowHandle();
    if (!r->awaitingMap || handle == nullptr || !r->widget->isVisible() ||
        (r->widget->windowState() & Qt::WindowMinimized)) {
        return;
    }
    QElapsedTimer waited;
    waited.start();
    while (!handle->isExposed() && waited.elapsed() < kMapWaitMs && IsLive(r)) {
        PumpEvents();
        if (!handle->isExposed()) {
            QThread::msleep(1);
        }
    }
    if (IsLive(r)) {
        r->awaitingMap = false;  // once per show: a window covered later is not waited for
    }
}

void ShowTopLevel(WindowRecord* r, bool activate, Qt::WindowStates state) {
    QWidget* w = r->widget;
    const bool wasVisible = r->visible;
    const Qt::WindowStates old = w->windowState();
    ++quietNotices;
    w->setAttribute(Qt::WA_ShowWithoutActivating, !activate);
    w->setWindowState(state);
    Place(r, r->rect);
    if ((r->exStyle & WS_EX_TOOLWINDOW) && !w->isVisible()) {
        MarkSkipTaskbar(w);
    }
    w->show();
    r->visible = true;
    ++layoutChanges;
    if (!wasVisible || (old & Qt::WindowMinimized)) {
        r->awaitingMap = true;
    }
    BringToTop(r);
    if (activate) {
        WaitUntilMapped(r);
        w->activateWindow();
    }
    --quietNotices;
    if (!wasVisible) {
        SendMessage(r, WM_SHOWWINDOW, 1, 0);
    }
    if (IsLive(r) && old != state) {
        const WParam kind = (state & Qt::WindowMinimized)   ? SIZE_MINIMIZED
                            : (state & Qt::WindowMaximized) ? SIZE_MAXIMIZED
                                                            : SIZE_RESTORED;
        SendMessage(r, WM_SIZE, kind, MakeLParam(RectWidth(r->rect), RectHeight(r->rect)));
    }
    if (activate) {
        PumpEvents();  // activation is asynchronous on some backends
    }
}

}  // namespace

int platform_internal::quietNotices = 0;

unsigned platform_internal::layoutChanges = 0;

std::vector<WindowRecord*>& platform_internal::AllWindows() {
    static std::vector<WindowRecord*> windows;
    return windows;
}

namespace {

unsigned windowsMadeOrDestroyed = 0;

// The same records as AllWindows, for the question asked many times a tick: is this handle
// still a window? A search of the list for every control lookup made lookups quadratic.
std::unordered_set<const WindowRecord*>& LiveRecords() {
    static std::unordered_set<const WindowRecord*> live;
    return live;
}

}  // namespace

bool platform_internal::IsLive(const WindowRecord* window) {
    if (window == nullptr) {
        return false;
    }
    // The same few controls are asked about every tick, after a sleep that has let the set's
    // scattered nodes fall out of the cache: the last answers sit in one small table, good
    // until a window is made or destroyed.
    static std::array<const WindowRecord*, 64> seenLive{};
    static unsigned seenAt = 0;
    if (seenAt != windowsMadeOrDestroyed) {
        seenLive.fill(nullptr);
        seenAt = windowsMadeOrDestroyed;
    }
    // Records lie a few hundred bytes apart: a multiplicative hash spreads them over the slots.
    const std::size_t slot = static_cast<std::size_t>(
        (reinterpret_cast<std::uintptr_t>(window) * 0x9E3779B97F4A7C15u) >> 58);
    if (seenLive[slot] == window) {
        return true;
    }
    if (!LiveRecords().contains(window)) {
        return false;
    }
    seenLive[slot] = window;
    return true;
}

bool platform_internal::IsTopLevel(const WindowRecord* window) {
    return window != nullptr &&
           (window->parent == nullptr || window->windowClass == WindowClass::Tooltip);
}

WindowRecord* platform_internal::RecordOfWidget(const QWidget* widget) {
    // The same window's widget (the active one) is asked about every tick: the last widget
    // that is a window's own is answered from memory until a window is made or destroyed,
    // instead of a search of the table, whose nodes a sleep has let fall out of the cache.
    // Only a window's own widget: other widgets (the toolkit's, a dialog's) come and go without
    // a window being made, and a new one may take a freed one's address.
    struct Answer {
        const QWidget* widget = nullptr;
        unsigned windowsAt = ~0u;
        WindowRecord* record = nullptr;
    };
    static Answer last;
    if (widget != nullptr && last.widget == widget && last.windowsAt == windowsMadeOrDestroyed) {
        return last.record;
    }
    const auto& records = WidgetRecords();
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        const auto found = records.find(w);
        if (found != records.end()) {
            if (w == widget) {
                last = {widget, windowsMadeOrDestroyed, found->second};
            }
            return found->second;
        }
    }
    return nullptr;
}

WindowRecord* platform_internal::RecordOfQWindow(const QObject* window) {
    for (WindowRecord* r : AllWindows()) {
        if (IsTopLevel(r) && r->widget->windowHandle() == window) {
            return r;
        }
    }
    return nullptr;
}

void platform_internal::BringToTop(WindowRecord* r) {
    r->stackOrder = nextStackOrder++;
    ++layoutChanges;
    if (r->visible && HasStacking()) {
        r->widget->raise();
    }
    if (!r->topmost) {
        RaiseTopmostBand();
    }
}

// Without a window manager nothing keeps "above" windows above: raise them ourselves.
void platform_internal::RaiseTopmostBand() {
    std::vector<WindowRecord*> band;
    for (WindowRecord* r : AllWindows()) {
        if (IsTopLevel(r) && r->topmost && r->visible) {
            band.push_back(r);
        }
    }
    std::sort(band.begin(), band.end(), [](const WindowRecord* a, const WindowRecord* b) {
        return a->stackOrder < b->stackOrder;
    });
    for (WindowRecord* r : band) {
        if (HasStacking()) {
            r->widget->raise();
        }
    }
}

bool platform_internal::PaintedByWindow(const WindowRecord* picture) {
    return picture->windowClass == WindowClass::Static && picture->parent != nullptr &&
           picture->parent->windowClass == WindowClass::Popup;
}

void platform_internal::ComposePictures(const WindowRecord* window, QImage& target,
                                        const QRect& area) {
    for (const WindowRecord* child : window->children) {
        if (!PaintedByWindow(child) || child->widget->isHidden() || !child->image) {
            continue;
        }
        const Bitmap& image = *child->image;
        const QRect place = QRectOf(child->rect) & area &
                            QRect(child->rect.left, child->rect.top, image.width, image.height) &
                            target.rect();
        if (place.isEmpty() ||
            image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
            continue;
        }
        const QPoint from = place.topLeft() - QPoint(child->rect.left, child->rect.top);
        if (!image.mask.empty()) {
            QPainter painter(&target);  // an icon: what its mask leaves out shows through
            painter.drawImage(place.topLeft(), ImageOf(image), QRect(from, place.size()));
            continue;
        }
        // A Pixel is the 0xFFRRGGBB word of RGB32: rows are copied as they are.
        for (int y = 0; y < place.height(); ++y) {
            const Pixel* in = image.pixels.data() +
                              static_cast<std::size_t>(from.y() + y) * image.width + from.x();
            std::copy_n(in, place.width(),
                        reinterpret_cast<Pixel*>(target.scanLine(place.top() + y)) + place.left());
        }
    }
}

void platform_internal::PresentWindows() {
    std::vector<WindowRecord*> windows;
    windows.swap(WindowsToPresent());
    for (WindowRecord* window : windows) {
        if (IsLive(window) && window->windowClass == WindowClass::Popup) {
            static_cast<PopupWidget*>(window->widget)->Present();
        }
    }
}

void platform_internal::RepaintPicture(WindowRecord* picture, const Rect& before) {
    if (!PaintedByWindow(picture)) {
        picture->widget->update();
    } else if (!picture->widget->isHidden()) {
        static_cast<PopupWidget*>(picture->parent->widget)
            ->RepaintArea(QRectOf(before) | QRectOf(picture->rect));
    }
}

void platform_internal::RepaintPicturePart(WindowRecord* picture, const Rect& part) {
    const QRect area = QRectOf(part);
    if (!PaintedByWindow(picture)) {
        picture->widget->update(area);
    } else if (!picture->widget->isHidden()) {
        static_cast<PopupWidget*>(picture->parent->widget)
            ->RepaintArea(area.translated(picture->rect.left, picture->rect.top));
    }
}

namespace {

// A picture painted by its window moved, was shown, hidden or destroyed: the window system
// repaints the place itself, and the window's picture must be composed again there.
void PictureAreaStale(WindowRecord* picture, const Rect& area) {
    if (PaintedByWindow(picture)) {
        static_cast<PopupWidget*>(picture->parent->widget)->Stale(QRectOf(area));
    }
}

}  // namespace

QColor platform_internal::ColorOf(Pixel pixel) {
    return QColor(RedOf(pixel), GreenOf(pixel), BlueOf(pixel));
}

QImage platform_internal::ImageOf(const Bitmap& bitmap) {
    return ToQImage(bitmap);
}

QFont platform_internal::QtFontOf(const Font& font, const QWidget* widget) {
    return ToQFont(font, widget->devicePixelRatioF());
}

WindowHandle CreateWindowEx(unsigned exStyle, WindowClass windowClass, std::string_view title,
                            unsigned style, int x, int y, int width, int height,
                            WindowHandle parent, int id, WindowProcedure procedure) {
    const bool topLevel = windowClass == WindowClass::Popup || windowClass == WindowClass::Tooltip;
    if (parent != nullptr && !IsLive(parent)) {
        return nullptr;
    }
    if (!topLevel && parent == nullptr) {
        return nullptr;
    }
    InstallInputFilter();
    auto* r = new WindowRecord;
    r->windowClass = windowClass;
    r->id = id;
    r->style = style;
    r->exStyle = exStyle;
    r->parent = windowClass == WindowClass::Popup ? nullptr : parent;
    r->title = std::string(title);
    r->rect = {x, y, x + width, y + height};
    r->topmost = (exStyle & WS_EX_TOPMOST) != 0;
    r->enabled = (style & WS_DISABLED) == 0;
    switch (windowClass) {
        case WindowClass::Popup:
            r->procedure = DefWindowProc;
            r->widget = new PopupWidget(r);
            break;
        case WindowClass::Static:
            r->procedure = StaticProc;
            r->widget = MakePictureWidget(r, parent->widget);
            break;
        case WindowClass::Container:
            r->procedure = ContainerProc;
            r->widget = MakeContainerWidget(r, parent->widget);
            break;
        case WindowClass::ListBox:
            r->procedure = ListBoxProc;
            r->widget = MakeListBoxWidget(r, parent->widget);
            break;
        case WindowClass::RichEdit:
            r->procedure = RichEditProc;
            r->widget = MakeRichEditWidget(r, parent->widget);
            break;
        case WindowClass::Tooltip:
            r->procedure = TooltipProc;
            r->widget = MakeTooltipWidget(r);
            break;
    }
    if (procedure != nullptr) {
        r->procedure = procedure;
    }
    WidgetRecords()[r->widget] = r;
    AllWindows().push_back(r);
    LiveRecords().insert(r);
    ++windowsMadeOrDestroyed;
    r->widget->setWindowTitle(QString::fromStdString(r->title));
    if (windowClass == WindowClass::Popup) {
        r->widget->setWindowFlags(FlagsOf(r));
        Place(r, {x, y, x + width, y + height});
        r->stackOrder = nextStackOrder++;
        if (style & WS_VISIBLE) {
            ShowWindow(r, SW_SHOW);
        }
    } else if (windowClass != WindowClass::Tooltip) {
        r->parent->children.push_back(r);
        r->widget->setGeometry(x, y, width, height);
        r->visible = (style & WS_VISIBLE) != 0;
        r->widget->setVisible(r->visible);
    }
    if (!r->enabled) {
        r->enabled = true;
        EnableWindow(r, false);
    }
    ++layoutChanges;  // the new window's place, stacking and state are all set only now
    return r;
}

bool DestroyWindow(WindowHandle window) {
    if (!IsLive(window)) {
        return false;
    }
    // Owned tooltips go with their owner.
    std::vector<WindowRecord*> owned;
    for (WindowRecord* r : AllWindows()) {
        if (r->windowClass == WindowClass::Tooltip && r->parent == window) {
            owned.push_back(r);
        }
    }
    for (WindowRecord* r : owned) {
        DestroyWindow(r);
    }
    std::vector<WindowRecord*> subtree;
    CollectSubtree(window, subtree);
    for (WindowRecord* r : subtree) {
        SendMessage(r, WM_DESTROY, 0, 0);
    }
    if (!IsLive(window)) {
        return true;  // a procedure destroyed it meanwhile
    }
    PictureAreaStale(window, window->rect);
    if (window->parent != nullptr && window->windowClass != WindowClass::Tooltip) {
        auto& siblings = window->parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
    }
    RemoveTrayIconsOf(window);
    for (WindowRecord* r : subtree) {
        DropMessagesFor(r);
        ForgetWindowInMouse(r);
        ForgetWindowInTooltips(r);
        WidgetRecords().erase(r->widget);
        auto& all = AllWindows();
        all.erase(std::remove(all.begin(), all.end(), r), all.end());
        LiveRecords().erase(r);
        ++windowsMadeOrDestroyed;
        ++layoutChanges;
        auto& toPresent = WindowsToPresent();
        toPresent.erase(std::remove(toPresent.begin(), toPresent.end(), r), toPresent.end());
    }
    delete window->widget;  // Qt deletes the child widgets with it
    for (WindowRecord* r : subtree) {
        delete r;
    }
    return true;
}

bool IsWindow(WindowHandle window) {
    return IsLive(window);
}

unsigned WindowsMadeOrDestroyed() {
    return windowsMadeOrDestroyed;
}

WindowHandle GetParent(WindowHandle window) {
    return IsLive(window) ? window->parent : nullptr;
}

WindowHandle GetAncestor(WindowHandle window) {
    if (!IsLive(window)) {
        return nullptr;
    }
    while (!IsTopLevel(window)) {
        window = window->parent;
    }
    return window;
}

WindowHandle GetDlgItem(WindowHandle parent, int id) {
    if (parent == nullptr) {
        for (WindowRecord* r : AllWindows()) {
            if (r->id == id) {
                return r;
            }
        }
        return nullptr;
    }
    return IsLive(parent) ? FindDescendant(parent, id) : nullptr;
}

int GetDlgCtrlID(WindowHandle window) {
    return IsLive(window) ? window->id : -1;
}

WindowClass GetWindowClass(WindowHandle window) {
    return IsLive(window) ? window->windowClass : WindowClass::Popup;
}

void platform_internal::FollowServerStacking() {
    if (!managerPlacesWindows) {
        return;
    }
    std::vector<QWidget*> shown;
    for (WindowRecord* r : TopLevelPopups()) {
        if (r->visible) {
            shown.push_back(r->widget);
        }
    }
    for (QWidget* widget : ServerStacking(shown)) {
        if (WindowRecord* r = RecordOfWidget(widget)) {
            r->stackOrder = nextStackOrder++;
        }
    }
    ++layoutChanges;
}

const std::vector<WindowRecord*>& platform_internal::TopLevelPopups() {
    // The tick asks what lies under the pointer several times; walking every control's record
    // after a sleep was a cache miss apiece. Kept until a window is made or destroyed.
    static std::vector<WindowRecord*> popups;
    static std::optional<unsigned> listedAt;
    if (listedAt != windowsMadeOrDestroyed) {
        popups.clear();
        for (WindowRecord* r : AllWindows()) {
            if (r->windowClass == WindowClass::Popup) {
                popups.push_back(r);
            }
        }
        listedAt = windowsMadeOrDestroyed;
    }
    return popups;
}

std::vector<WindowHandle> GetTopLevelWindows() {
    // A copy: callers destroy windows as they go.
    const std::vector<WindowRecord*>& popups = TopLevelPopups();
    return {popups.begin(), popups.end()};
}

bool ShowWindow(WindowHandle window, int command) {
    if (!IsLive(window)) {
        return false;
    }
    const bool wasVisible = window->visible;
    if (!IsTopLevel(window)) {
        const bool show = command != SW_HIDE;
        if (show != wasVisible) {
            PictureAreaStale(window, window->rect);
        }
        window->visible = show;
        ++layoutChanges;
        window->widget->setVisible(show);
        return wasVisible;
    }
    QWidget* w = window->widget;
    const Qt::WindowStates state = w->windowState();
    const Qt::WindowStates normal = state & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    switch (command) {
        case SW_HIDE:
            if (OwnsTrayIcon(window) && !IsTrayAvailable()) {
                return ShowWindow(window, SW_MINIMIZE);  // no tray to come back from
            }
            if (wasVisible) {
                ++quietNotices;
                w->hide();
                window->visible = false;
                ++layoutChanges;
                --quietNotices;
                SendMessage(window, WM_SHOWWINDOW, 0, 0);
            }
            break;
        case SW_SHOWNORMAL:
        case SW_RESTORE:
            ShowTopLevel(window, true, normal);
            break;
        case SW_SHOWNOACTIVATE:
            ShowTopLevel(window, false, normal);
            break;
        case SW_SHOW:
            ShowTopLevel(window, true, state);
            break;
        case SW_SHOWNA:
            ShowTopLevel(window, false, state);
            break;
        case SW_MINIMIZE:
            ShowTopLevel(window, false, normal | Qt::WindowMinimized);
            break;
        default:
            return wasVisible;
    }
    return wasVisible;
}

bool IsWindowVisible(WindowHandle window) {
    if (!IsLive(window)) {
        return false;
    }
    for (WindowRecord* r = window; r != nullptr; r = IsTopLevel(r) ? nullptr : r->parent) {
        if (!r->visible) {
            return false;
        }
        if (IsTopLevel(r) && !r->widget->isVisible()) {
            return false;  // the window system lost it (a re-created native window)
        }
    }
    return true;
}

bool IsIconic(WindowHandle window) {
    return IsLive(window) && IsTopLevel(window) && (window->shownState & Qt::WindowMinimized);
}

bool IsZoomed(WindowHandle window) {
    return IsLive(window) && IsTopLevel(window) && (window->shownState & Qt::WindowMaximized);
}

bool SetWindowPos(WindowHandle window, ZOrder order, int x, int y, int width, int height,
                  unsigned flags) {
    if (!IsLive(window)) {
        return false;
    }
    const Rect old = window->rect;
    Rect next = old;
    if (!(flags & SWP_NOMOVE)) {
        next = {x, y, x + RectWidth(old), y + RectHeight(old)};
    }
    if (!(flags & SWP_NOSIZE)) {
        next.right = next.left + width;
        next.bottom = next.top + height;
    }
    // The window manager kept the window away from this place when it was last given: asking
    // again would change nothing but the record (docking the panels asks it at every tick).
    if (window->refusedPlace == next) {
        next = old;
    }
    window->rect = next;
    if (next != old) {
        ++layoutChanges;
        PictureAreaStale(window, old);
        PictureAreaStale(window, next);
        ++quietNotices;
        Place(window, next);
        --quietNotices;
    }
    if (IsTopLevel(window) && !(flags & SWP_NOZORDER)) {
        switch (order) {
            case ZOrder::Keep:
                break;
            case ZOrder::Top:
                BringToTop(window);
                break;
            case ZOrder::Topmost:
                SetTopmost(window, true);
                BringToTop(window);
                break;
            case ZOrder::NoTopmost:
                if (window->topmost) {
                    SetTopmost(window, false);
                    BringToTop(window);
                }
                break;
        }
    }
    if (flags & SWP_SHOWWINDOW) {
        ShowWindow(window, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    } else if (flags & SWP_HIDEWINDOW) {
        ShowWindow(window, SW_HIDE);
    } else if (IsTopLevel(window) && !(flags & SWP_NOACTIVATE) && window->visible) {
        SetForegroundWindow(window);
    }
    if (IsLive(window)) {
        SendSizeAndMove(window, old);
    }
    return true;
}

bool IsTopmost(WindowHandle window) {
    return IsLive(window) && window->topmost;
}

Rect GetWindowRect(WindowHandle window) {
    if (!IsLive(window)) {
        return {};
    }
    const Point origin = ClientOrigin(window);
    return {origin.x, origin.y, origin.x + RectWidth(window->rect),
            origin.y + RectHeight(window->rect)};
}

Rect GetClientRect(WindowHandle window) {
    if (!IsLive(window)) {
        return {};
    }
    return {0, 0, RectWidth(window->rect), RectHeight(window->rect)};
}

Point ScreenToClient(WindowHandle window, Point screen) {
    if (!IsLive(window)) {
        return screen;
    }
    const Point origin = ClientOrigin(window);
    return {screen.x - origin.x, screen.y - origin.y};
}

Point ClientToScreen(WindowHandle window, Point client) {
    if (!IsLive(window)) {
        return client;
    }
    const Point origin = ClientOrigin(window);
    return {client.x + origin.x, client.y + origin.y};
}

bool SetWindowText(WindowHandle window, std::string_view text) {
    if (!IsLive(window)) {
        return false;
    }
    const std::string copy(text);
    SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LParam>(copy.c_str()));
    return true;
}

std::string GetWindowText(WindowHandle window) {
    return IsLive(window) ? window->title : "";
}

bool EnableWindow(WindowHandle window, bool enable) {
    if (!IsLive(window)) {
        return false;
    }
    const bool wasDisabled = !window->enabled;
    if (window->enabled != enable) {
        window->enabled = enable;
        ++layoutChanges;
        // Presses on a disabled control reach whatever lies beneath it. The keyboard and
        // assistive technology still reach it: Qt's own disabled state would keep them out.
        window->widget->setAttribute(Qt::WA_TransparentForMouseEvents, !enable);
    }
    return wasDisabled;
}

bool SetForegroundWindow(WindowHandle window) {
    WindowRecord* top = GetAncestor(window);
    if (top == nullptr || !top->visible) {
        return false;
    }
    BringToTop(top);
    WaitUntilMapped(top);
    top->widget->activateWindow();
    PumpEvents();
    return true;
}

WindowHandle GetActiveWindow() {
    WindowRecord* r = RecordOfWidget(QApplication::activeWindow());
    return r != nullptr ? GetAncestor(r) : nullptr;
}

WindowHandle GetForegroundWindow() {
    return GetActiveWindow();
}

WindowHandle SetFocus(WindowHandle window) {
    WindowHandle previous = GetFocus();
    if (!IsLive(window)) {
        return previous;
    }
    WindowRecord* top = GetAncestor(window);
    if (GetActiveWindow() != top) {
        SetForegroundWindow(top);
    }
    window->widget->setFocus(Qt::OtherFocusReason);
    return previous;
}

WindowHandle GetFocus() {
    return RecordOfWidget(QApplication::focusWidget());
}

bool SetWindowExStyle(WindowHandle window, unsigned exStyle) {
    if (!IsLive(window)) {
        return false;
    }
    window->exStyle = exStyle;
    if (window->windowClass == WindowClass::Popup) {
        window->topmost = (exStyle & WS_EX_TOPMOST) != 0;
        ++layoutChanges;
        ApplyFlags(window);
    }
    return true;
}

unsigned GetWindowExStyle(WindowHandle window) {
    if (!IsLive(window)) {
        return 0;
    }
    return (window->exStyle & ~WS_EX_TOPMOST) | (window->topmost ? WS_EX_TOPMOST : 0u);
}

unsigned GetWindowStyle(WindowHandle window) {
    if (!IsLive(window)) {
        return 0;
    }
    unsigned style = window->style & ~(WS_VISIBLE | WS_DISABLED);
    return style | (window->visible ? WS_VISIBLE : 0u) | (window->enabled ? 0u : WS_DISABLED);
}

bool SetClassBackgroundPattern(WindowHandle window, const BitmapHandle& pattern) {
    if (!IsLive(window) || window->windowClass != WindowClass::Popup) {
        return false;
    }
    window->background = pattern;
    static_cast<PopupWidget*>(window->widget)->Stale(window->widget->rect());
    window->widget->update();
    return true;
}

bool SetControlColors(WindowHandle window, Pixel text, Pixel background) {
    if (!IsLive(window)) {
        return false;
    }
    window->textColor = text;
    window->backgroundColor = background;
    window->colorsSet = true;
    QPalette palette = window->widget->palette();
    palette.setColor(QPalette::Window, ColorOf(background));
    palette.setColor(QPalette::Base, ColorOf(background));
    palette.setColor(QPalette::Text, ColorOf(text));
    palette.setColor(QPalette::WindowText, ColorOf(text));
    window->widget->setPalette(palette);
    if (window->windowClass == WindowClass::ListBox) {
        ApplyListBoxLook(window);
    } else if (window->windowClass == WindowClass::RichEdit) {
        ApplyRichEditLook(window);
    }
    window->widget->update();
    return true;
}

bool SetWindowFont(WindowHandle window, const Font& font) {
    if (!IsLive(window)) {
        return false;
    }
    window->widget->setFont(QtFontOf(font, window->widget));
    if (window->windowClass == WindowClass::RichEdit) {
        ApplyRichEditLook(window);
    }
    return true;
}

bool InvalidateRect(WindowHandle window) {
    if (!IsLive(window)) {
        return false;
    }
    if (PaintedByWindow(window)) {
        RepaintPicture(window, window->rect);
        return true;
    }
    if (window->windowClass == WindowClass::Popup) {
        // Everything is painted again, from the pictures as they are now.
        static_cast<PopupWidget*>(window->widget)->Stale(window->widget->rect());
    }
    window->widget->update();
    return true;
}

BitmapHandle CaptureWindow(WindowHandle window) {
    if (!IsLive(window)) {
        return nullptr;
    }
    // A picture on a top-level window is painted by the window: capture it there.
    const QImage image = PaintedByWindow(window)
                             ? window->parent->widget->grab(window->widget->geometry()).toImage()
                             : window->widget->grab().toImage();
    return FromQImage(image);
}
