#pragma once
// Tooltips: a tooltip window (CreateWindowEx with WindowClass::Tooltip, its parent being the
// owner window) shows a rectangular tip for each registered control when the pointer rests on
// it, with the system's delays. The tip watches the control's mouse input itself, outside the
// control's procedure chain. Text is shown as given: no prefix processing, wrapped at the
// maximum width. SetWindowFont sets its font; the text is drawn unsmoothed, as all the
// program's text is.
//
// A tip goes at a press, when the pointer leaves its control (for another window or for the
// desktop), and after kTooltipDisplayMs; after that time it comes back only once the pointer
// has left its control. It is placed on the screen the pointer is on (TooltipPosition).

#include <string_view>

#include "platform/bitmap.h"
#include "platform/geometry.h"
#include "platform/window.h"

// How long a tip shows while the pointer rests: the desktop's usual display time.
constexpr int kTooltipDisplayMs = 5000;

// Where a tip of the given size goes for the pointer at cursor on a screen: below the pointer
// (by its height) when it fits there, else above it, and moved as little as needed to lie
// wholly on the screen.
constexpr int kTooltipBelowPointer = 20;
Point TooltipPosition(Point cursor, int width, int height, const Rect& screen);

// Registers a control as a tool of the tooltip with its text; false for no window.
bool Tooltip_AddTool(WindowHandle tooltip, WindowHandle tool, std::string_view text);

// Text and background colours of the tip.
bool Tooltip_SetColors(WindowHandle tooltip, Pixel text, Pixel background);

// The colour of the tip's one-pixel frame; the text colour until this is set.
bool Tooltip_SetFrameColor(WindowHandle tooltip, Pixel frame);

// Longer texts are wrapped onto further lines (pixels).
bool Tooltip_SetMaxWidth(WindowHandle tooltip, int pixels);

// Shows the tip of this tool now, below the cursor, as if the pointer had rested on the tool
// (TTM_POPUP); false when the tool is not registered. Hidden again by the next mouse input.
bool Tooltip_Popup(WindowHandle tooltip, WindowHandle tool);

// The tip as it looks now for this tool (for tests): its text with the colours, font and width
// rules applied; nullptr when the tool is not registered.
BitmapHandle Tooltip_Render(WindowHandle tooltip, WindowHandle tool);
