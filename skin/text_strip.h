#pragma once
// TextStrip: the 204×16 image of the title display (ControlId 70), one centred, shadowed line
// made of a main text and an optional second text in square brackets, shortened with "..."
// before the bracket when it would be too wide.

#include <functional>
#include <string>
#include <string_view>

#include "platform/bitmap.h"
#include "platform/font.h"

inline constexpr int kTextStripWidth = 204;
inline constexpr int kTextStripHeight = 16;
// The bracketed line must measure below this to be shown whole (not the strip width).
inline constexpr int kTextStripLimit = 190;
inline constexpr Pixel kTextStripBackground = Rgb(65, 148, 175);
inline constexpr Pixel kTextStripShadow = Rgb(0, 35, 55);
inline constexpr Pixel kTextStripText = Rgb(230, 230, 240);

// Tahoma 9 points bold.
Font TextStripFont();

// Width in pixels of a text in the strip's font.
using TextWidth = std::function<int(std::string_view)>;

// The line to draw. An empty second text gives the main text as it is, never shortened.
// Otherwise main + " [" + second + "]" when that measures below 190; else the shortest prefix P
// of the main text (one character at least, whole UTF-8 characters) for which
// P + "... [" + second + "]" measures 190 or more, or the whole main text when none does.
std::string ChooseTextStripLine(std::string_view main, std::string_view second,
                                const TextWidth& width);

// The left edge of a line of width w centred on the strip: 102 − w ÷ 2, cut toward zero.
constexpr int TextStripLeft(int lineWidth) {
    return kTextStripWidth / 2 - lineWidth / 2;
}

// A new strip with the chosen line drawn: the background everywhere, the line at (x + 1, 2) in
// the shadow colour on an opaque background, then at (x, 1) in the text colour, transparent.
// nullptr when drawing cannot start.
BitmapHandle MakeTextStrip(std::string_view main, std::string_view second);
