#pragma once
// Text drawn into bitmaps and measured, in the program's fonts.

#include <string_view>

#include "platform/bitmap.h"
#include "platform/font.h"

// How TextOut draws: the font, the glyphs' colour, and what lies behind them. Opaque text first
// fills its box (the extent at the text's point) with the background colour; transparent text
// leaves what is there. The defaults are black text, opaque, on white.
struct TextStyle {
    Font font;
    Pixel colour = Rgb(0, 0, 0);
    bool opaque = true;
    Pixel background = Rgb(255, 255, 255);
};

// Width (the sum of the characters' advances) and height (ascent plus descent) of a line of
// UTF-8 text, in pixels. Glyphs are drawn without smoothing, each pixel in the text colour
// or left alone, as the skin's pictures expect; a bold the face does not draw thicker at this
// size is drawn twice a pixel apart, each character a pixel wider (see ToQFont).
struct TextExtent {
    int width = 0;
    int height = 0;
};
TextExtent GetTextExtent(const Font& font, std::string_view text);

// Draws one line of UTF-8 text whose box has its top-left corner at (x, y), clipped to the
// bitmap. False when drawing cannot start (a malformed bitmap).
bool TextOut(Bitmap& bitmap, int x, int y, std::string_view text, const TextStyle& style);
