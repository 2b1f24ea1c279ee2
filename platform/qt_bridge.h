#pragma once
// Platform-internal: our images and fonts as Qt's, and Qt's images as ours.

#include <QFont>
#include <QImage>

#include <string>

#include "platform/bitmap.h"
#include "platform/font.h"

// A copy of the bitmap; RGB32, or ARGB32 with see-through pixels clear when it has a mask.
// A null image for an empty or malformed bitmap.
QImage ToQImage(const Bitmap& bitmap);

// The face as every text of the program is drawn: the resolved family (ResolveFontFamily) at
// FontPixelHeight(points) pixels, bold or normal, unsmoothed, so each glyph pixel is the text
// colour exactly. Where the bold face draws no thicker stems than the regular one at that size
// (Wine's Tahoma Bold above 12 pixels), the bold is simulated as the desktop of old did: each
// character one pixel wider, and the text drawn twice a pixel apart (DrawsBoldTwice). Where the
// device draws one pixel per pixel (ratio 1, as in our bitmaps) and the face fits its glyphs to
// whole pixels at that size (a bitmap strike, or hinting instructions), the glyphs are laid out
// by their own whole-pixel advances, unkerned, so that words read whole.
QFont ToQFont(const Font& font, double devicePixelRatio = 1);
QFont ToQFont(const std::string& family, int pixels, bool bold, double devicePixelRatio = 1);

// True for a font of ToQFont whose bold is simulated: its drawers draw each text again one
// pixel to the right.
bool DrawsBoldTwice(const QFont& font);

// A bitmap of the image's pixels, any translucency composited on black; nullptr for a null image.
BitmapHandle FromQImage(const QImage& image);
