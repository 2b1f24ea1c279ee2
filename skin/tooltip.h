#pragma once
// Tooltips of the MainWindow's buttons and faders, restyled to match the skin: white on teal
// framed in the skin's dark navy edge colour, in Arial 9, with one space on each side of the
// caption.

#include <string>
#include <string_view>

#include "names/ids.h"
#include "platform/bitmap.h"
#include "platform/font.h"
#include "platform/window.h"

inline constexpr Pixel kTooltipText = Rgb(255, 255, 255);
inline constexpr Pixel kTooltipBackground = Rgb(55, 126, 150);
inline constexpr Pixel kTooltipFrame = Rgb(5, 24, 36);
inline constexpr int kTooltipMaxWidth = 200;

Font TooltipFont();

// " " + caption + " ".
std::string TooltipText(std::string_view caption);

// Attaches a tooltip window of its own, owned by the MainWindow, to the MainWindow's control with
// this ControlId. Returns the tooltip window (it lives as long as the program), nullptr when
// there is no such control.
WindowHandle AddTooltip(ControlId controlId, std::string_view caption);
