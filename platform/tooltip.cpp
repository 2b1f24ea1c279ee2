// Tooltips: one label window per tooltip, shown for the registered control under the pointer.

#include "platform/tooltip.h"

#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <optional>

#include "platform/qt_bridge.h"
#include "platform/window_record.h"

using namespace platform_internal;

namespace {

constexpr int kMargin = 2;  // pixels between the frame and the text
constexpr int kFrame = 1;

// Set together by Show and cleared together by HideTooltips; both null means that no tip is up.
WindowRecord* shownTooltip = nullptr;
WindowRecord* shownTool = nullptr;
// The tool whose tip timed out while the pointer rested on it; it shows no tip until the
// pointer has left it.
const WindowRecord* spentTool = nullptr;

// Ends the shown tip after the display time; made with the application object, goes with it.
QTimer* DisplayTimer() {
    // The QPointer turns null when the application object deletes the timer, so a later
    // application object gets a new one. Without an application the result is null, which callers
    // must check.
    static QPointer<QTimer> timer;
    if (timer.isNull() && QCoreApplication::instance() != nullptr) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, [] {
            // Must come before HideTooltips, which clears shownTool.
            spentTool = shownTool;
            HideTooltips();
        });
    }
    return timer;
}

// Right and bottom lie one past the last pixel, unlike QRect's own right() and bottom(): a screen
// 1920 wide at 0 gives right 1920. A point on no screen uses the primary one, and with no screen
// at all the result is empty.
Rect ScreenAt(const QPoint& point) {
    const QScreen* screen = QGuiApplication::screenAt(point);
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return {0, 0, 0, 0};
    }
    const QRect r = screen->geometry();
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// A label whose one-pixel frame has a colour of its own; by default the text's, as a plain
// box frame draws it.
class TipLabel : public QLabel {
  public:
    std::optional<QColor> frame;

  protected:
    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        if (frame) {
            QPainter painter(this);
            painter.setPen(*frame);
            // A one-pixel pen draws the right and bottom edges one pixel outside the rectangle
            // given, so it is shrunk by one to stay in the label. It covers the box frame that
            // QLabel has just drawn.
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }
};

// The cast holds only for records whose widget came from MakeTooltipWidget, so check for
// WindowClass::Tooltip before calling.
TipLabel* LabelOf(WindowRecord* tooltip) {
    return static_cast<TipLabel*>(tooltip->widget);
}

// Lays the text out for the tool: one line when it fits the maximum width, wrapped otherwise.
void Prepare(WindowRecord* tooltip, const std::string& text) {
    // Colours, text and size are applied afresh each time, which is how changes stored by the
    // setters reach the label.
    QLabel* label = LabelOf(tooltip);
    const TooltipData& data = tooltip->tooltip;
    const QString qtext = QString::fromStdString(text);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, ColorOf(data.backgroundColor));
    palette.setColor(QPalette::WindowText, ColorOf(data.textColor));
    palette.setColor(QPalette::ToolTipBase, ColorOf(data.backgroundColor));
    palette.setColor(QPalette::ToolTipText, ColorOf(data.textColor));
    label->setPalette(palette);
    label->setText(qtext);
    const QFontMetrics metrics(label->font());
    // Margin and frame on both sides make 6 pixels. With a maximum of 200, a text 190 wide gives
    // 196 and stays on one line; one 195 wide gives 201 and is wrapped within 194. A maximum of 0
    // or less never wraps.
    const int chrome = 2 * (kMargin + kFrame);
    const int oneLine = metrics.horizontalAdvance(qtext) + chrome;
    if (data.maxWidth > 0 && oneLine > data.maxWidth) {
        label->setWordWrap(true);
        const QRect box = metrics.boundingRect(QRect(0, 0, data.maxWidth - chrome, 10000),
                                               Qt::TextWordWrap, qtext);
        label->setFixedSize(data.maxWidth, box.height() + chrome);
    } else {
        label->setWordWrap(false);
        label->setFixedSize(oneLine, metrics.height() + chrome);
    }
}

bool Show(WindowRecord* tooltip, WindowRecord* tool) {
    // Looked up before anything is hidden, so asking for an unregistered tool leaves the current
    // tip up.
    const auto found = tooltip->tooltip.tools.find(tool);
    if (found == tooltip->tooltip.tools.end()) {
        return false;
    }
    // Keeps at most one tip up across all tooltip windows and stops the old countdown, so the new
    // tip gets its full display time.
    HideTooltips();
    Prepare(tooltip, found->second);
    QLabel* label = LabelOf(tooltip);
    const QPoint cursor = QCursor::pos();
    const Point at = TooltipPosition({cursor.x(), cursor.y()}, label->width(), label->height(),
                                     ScreenAt(cursor));
    label->move(at.x, at.y);
    label->show();
    shownTooltip = tooltip;
    shownTool = tool;
    if (QTimer* timer = DisplayTimer()) {
        timer->start(kTooltipDisplayMs);
    }
    return true;
}

// When several tooltips have registered the same tool, the first in AllWindows order wins.
WindowRecord* TooltipFor(WindowRecord* tool) {
    for (WindowRecord* r : AllWindows()) {
        if (r->windowClass == WindowClass::Tooltip && r->tooltip.tools.count(tool) != 0) {
            return r;
        }
    }
    return nullptr;
}

}  // namespace

QWidget* platform_internal::MakeTooltipWidget(WindowRecord* record) {
    auto* label = new TipLabel;
    label->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    label->setTextFormat(Qt::PlainText);  // "&" is shown as typed
    label->setAutoFillBackground(true);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(kFrame);
    label->setMargin(kMargin);
    // Together with the window flags above, this keeps a tip from taking activation or focus from
    // the window the user is working in.
    label->setAttribute(Qt::WA_ShowWithoutActivating);
    // No width limit until Tooltip_SetMaxWidth sets one.
    record->tooltip.maxWidth = -1;
    return label;
}

LResult platform_internal::TooltipProc(WindowHandle window, unsigned message, WParam wParam,
                                       LParam lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}

void platform_internal::HideTooltips() {
    if (shownTooltip != nullptr) {
        LabelOf(shownTooltip)->hide();
        shownTooltip = nullptr;
        shownTool = nullptr;
    }
    if (QTimer* timer = DisplayTimer()) {
        timer->stop();
    }
}

// A null window counts as having left the tool, so moving onto the desktop hides the tip and lets
// a timed-out tool show its tip again.
void platform_internal::TooltipPointerOver(const WindowRecord* under) {
    if (under != spentTool) {
        spentTool = nullptr;
    }
    if (shownTool != nullptr && under != shownTool) {
        HideTooltips();
    }
}

// Call this while the window's widget still exists: if the window is the tooltip being shown, its
// label is hidden here. Afterwards none of the pointers kept here, nor any tooltip's tool list,
// refers to the window.
void platform_internal::ForgetWindowInTooltips(const WindowRecord* window) {
    if (shownTooltip == window || shownTool == window) {
        HideTooltips();
    }
    if (spentTool == window) {
        spentTool = nullptr;
    }
    for (WindowRecord* r : AllWindows()) {
        if (r->windowClass == WindowClass::Tooltip) {
            // The cast only matches the map's key type; the window itself is not changed.
            r->tooltip.tools.erase(const_cast<WindowRecord*>(window));
        }
    }
}

bool platform_internal::TooltipEvent(QWidget* widget, QEvent*) {
    WindowRecord* tool = RecordOfWidget(widget);
    if (tool == nullptr) {
        return false;
    }
    WindowRecord* tooltip = TooltipFor(tool);
    if (tooltip == nullptr) {
        return false;
    }
    // A repeated event over the same tool neither restarts the display time nor revives a tip that
    // ran out. The result is still true, as it says that the tool has a tooltip, not that one was
    // just shown.
    if (shownTool != tool && spentTool != tool) {
        Show(tooltip, tool);
    }
    return true;
}

// On a screen from 0 to 1920 by 0 to 1080, a 100 by 30 tip for a pointer at (1900, 1050) would end
// at 1100, so it goes above, to y 1020, and is pushed left to x 1820. The outer max makes the left
// and top edges win when the tip is larger than the screen.
Point TooltipPosition(Point cursor, int width, int height, const Rect& screen) {
    Point at{cursor.x, cursor.y + kTooltipBelowPointer};
    if (at.y + height > screen.bottom) {
        at.y = cursor.y - height;
    }
    at.x = std::max(screen.left, std::min(at.x, screen.right - width));
    at.y = std::max(screen.top, std::min(at.y, screen.bottom - height));
    return at;
}

bool Tooltip_AddTool(WindowHandle tooltip, WindowHandle tool, std::string_view text) {
    if (!IsLive(tooltip) || tooltip->windowClass != WindowClass::Tooltip || !IsLive(tool)) {
        return false;
    }
    // Adding a tool again replaces its text; a tip already up keeps the old text until it is next
    // shown.
    tooltip->tooltip.tools[tool] = std::string(text);
    return true;
}

bool Tooltip_SetColors(WindowHandle tooltip, Pixel text, Pixel background) {
    if (!IsLive(tooltip) || tooltip->windowClass != WindowClass::Tooltip) {
        return false;
    }
    // Only stored here: the label takes the colours the next time Prepare runs.
    tooltip->tooltip.textColor = text;
    tooltip->tooltip.backgroundColor = background;
    return true;
}

bool Tooltip_SetFrameColor(WindowHandle tooltip, Pixel frame) {
    if (!IsLive(tooltip) || tooltip->windowClass != WindowClass::Tooltip) {
        return false;
    }
    // Kept on the label itself and read at each paint, so unlike the other settings it changes a
    // tip that is already up.
    LabelOf(tooltip)->frame = ColorOf(frame);
    LabelOf(tooltip)->update();
    return true;
}

bool Tooltip_SetMaxWidth(WindowHandle tooltip, int pixels) {
    if (!IsLive(tooltip) || tooltip->windowClass != WindowClass::Tooltip) {
        return false;
    }
    tooltip->tooltip.maxWidth = pixels;
    return true;
}

bool Tooltip_Popup(WindowHandle tooltip, WindowHandle tool) {
    // Does not consult spentTool, so a tip that has timed out can still be popped up.
    return IsLive(tooltip) && IsLive(tool) && tooltip->windowClass == WindowClass::Tooltip &&
           Show(tooltip, tool);
}

BitmapHandle Tooltip_Render(WindowHandle tooltip, WindowHandle tool) {
    if (!IsLive(tooltip) || tooltip->windowClass != WindowClass::Tooltip) {
        return nullptr;
    }
    const auto found = tooltip->tooltip.tools.find(tool);
    if (found == tooltip->tooltip.tools.end()) {
        return nullptr;
    }
    // Uses the real label without showing it, so the picture follows the same layout as a shown
    // tip. A tip that is up takes on this tool's text and size.
    Prepare(tooltip, found->second);
    return FromQImage(LabelOf(tooltip)->grab().toImage());
}
