#pragma once
// Tooltips: a tooltip window (CreateWindowEx with WindowClass::Tooltip, its parent being the
// owner window) shows a rectangular tip for each registered control when the pointer rests on
// it, with the system's delays. The tip watches the control's mouse input itself, outside the
// control's procedure chain. Text is shown as given: no prefix processing, wrapped at the
// maximum width. SetWindowFont sets its font.

#include <string_view>

#include "platform/bitmap.h"
#include "platform/window.h"

// Registers a control as a tool of the tooltip with its text; false for no window.
bool Tooltip_AddTool(WindowHandle tooltip, WindowHandle tool, std::string_view text);

// Text and background colours of the tip.
bool Tooltip_SetColors(WindowHandle tooltip, Pixel text, Pixel background);

// Longer texts are wrapped onto further lines (pixels).
bool Tooltip_SetMaxWidth(WindowHandle tooltip, int pixels);

// Shows the tip of this tool now, below the cursor, as if the pointer had rested on the tool
// (TTM_POPUP); false when the tool is not registered. Hidden again by the next mouse input.
bool Tooltip_Popup(WindowHandle tooltip, WindowHandle tool);

// The tip as it looks now for this tool (for tests): its text with the colours, font and width
// rules applied; nullptr when the tool is not registered.
BitmapHandle Tooltip_Render(WindowHandle tooltip, WindowHandle tool);
