// Tooltips: one label window per tooltip, shown for the registered control under the pointer.

#include "platform/tooltip.h"

#include <QCursor>
#include <QFontMetrics>
#include <QLabel>
#include <QScreen>

#include "platform/qt_bridge.h"
#include "platform/window_record.h"

using namespace platform_internal;

namespace {

constexpr int kMargin = 2;  // pixels between the frame and the text
constexpr int kFrame = 1;

WindowRecord* shownTooltip = nullptr;
WindowRecord* shownTool = nullptr;

QLabel* LabelOf(WindowRecord* tooltip) {
    return static_cast<QLabel*>(tooltip->widget);
}

// Lays the text out for the tool: one line when it fits the maximum width, wrapped otherwise.
void Prepare(WindowRecord* tooltip, const std::string& text) {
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
    const auto found = tooltip->tooltip.tools.find(tool);
    if (found == tooltip->tooltip.tools.end()) {
        return false;
    }
    HideTooltips();
    Prepare(tooltip, found->second);
    const QPoint at = QCursor::pos() + QPoint(0, 20);
    LabelOf(tooltip)->move(at);
    LabelOf(tooltip)->show();
    shownTooltip = tooltip;
    shownTool = tool;
    return true;
}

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
    auto* label = new QLabel;
    label->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    label->setTextFormat(Qt::PlainText);  // "&" is shown as typed
    label->setAutoFillBackground(true);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(kFrame);
    label->setMargin(kMargin);
    label->setAttribute(Qt::WA_ShowWithoutActivating);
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
}

void platform_internal::TooltipPointerOver(const WindowRecord* under) {
    if (shownTool != nullptr && under != shownTool) {
        HideTooltips();
    }
}

void platform_internal::ForgetWindowInTooltips(const WindowRecord* window) {
    if (shownTooltip == window || shownTool == window) {
        HideTooltips();
    }
    for (WindowRecord* r : AllWindows()) {
        if (r->windowClass == WindowClass::Tooltip) {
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
    if (shownTool != tool) {
        Show(tooltip, tool);
    }
    return true;
}

bool Tooltip_AddTool(WindowHandle tooltip, WindowHandle tool, std::string_view text) {
    if (!IsLive(tooltip) || tooltip->windowClass != WindowClass::Tooltip || !IsLive(tool)) {
        return false;
    }
    tooltip->tooltip.tools[tool] = std::string(text);
    return true;
}

bool Tooltip_SetColors(WindowHandle tooltip, Pixel text, Pixel background) {
    if (!IsLive(tooltip) || tooltip->windowClass != WindowClass::Tooltip) {
        return false;
    }
    tooltip->tooltip.textColor = text;
    tooltip->tooltip.backgroundColor = background;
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
    Prepare(tooltip, found->second);
    return FromQImage(LabelOf(tooltip)->grab().toImage());
}
