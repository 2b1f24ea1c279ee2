#pragma once
// Platform-internal: our images and fonts as Qt's, and Qt's images as ours.

#include <QFont>
#include <QImage>

#include "platform/bitmap.h"
#include "platform/font.h"

// A copy of the bitmap; RGB32, or ARGB32 with see-through pixels clear when it has a mask.
// A null image for an empty or malformed bitmap.
QImage ToQImage(const Bitmap& bitmap);

// The resolved face (ResolveFontFamily) at FontPixelHeight(points) pixels, bold or normal.
QFont ToQFont(const Font& font);

// A bitmap of the image's pixels, any translucency composited on black; nullptr for a null image.
BitmapHandle FromQImage(const QImage& image);
