/*
 * Makes and styles a tooltip window for a control of the main window and lists it in skinWindows;
 * the window and the control must exist first, or nothing is made.
 */
#include "skin/tooltip.h"

#include "platform/tooltip.h"
#include "skin/windows.h"

Font TooltipFont() {
    return Font{"Arial", 9, false};
}

std::string TooltipText(std::string_view caption) {
    std::string text = " ";
    text += caption;
    text += ' ';
    return text;
}

WindowHandle AddTooltip(ControlId controlId, std::string_view caption) {
    if (skinWindows.main == nullptr) {
        return nullptr;
    }
    const WindowHandle control = GetDlgItem(skinWindows.main, Number(controlId));
    if (control == nullptr) {
        return nullptr;
    }
    // TTS_NOPREFIX keeps an ampersand in a caption from being taken for a shortcut prefix.
    const WindowHandle tooltip =
        CreateWindowEx(0, WindowClass::Tooltip, "", WS_POPUP | TTS_NOPREFIX, 0, 0, 0, 0,
                       skinWindows.main, Number(ControlId::None));
    if (tooltip == nullptr) {
        return nullptr;
    }
    Tooltip_SetColors(tooltip, kTooltipText, kTooltipBackground);
    Tooltip_SetFrameColor(tooltip, kTooltipFrame);
    Tooltip_SetMaxWidth(tooltip, kTooltipMaxWidth);
    SetWindowFont(tooltip, TooltipFont());
    Tooltip_AddTool(tooltip, control, TooltipText(caption));
    // Reached only with a real window, so no null is listed; a repeated call adds a second entry.
    skinWindows.tooltips.emplace_back(controlId, tooltip);
    return tooltip;
}
