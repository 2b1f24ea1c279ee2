#pragma once
// Windows icon files (.ico) decoded from memory into bitmaps with their masks.

#include <span>

#include "platform/bitmap.h"

// Decodes the image of an icon file: the 16x16 one with the most colours when there is one,
// else the first. Images of 1, 4, 8, 24 and 32 bits per pixel and PNG images are understood.
// The bitmap's mask marks the see-through pixels (the icon's AND mask; for 32-bit images also
// the fully transparent ones); colours with partial alpha are composited on black.
// nullptr for anything that is not a valid icon.
BitmapHandle DecodeIcon(std::span<const unsigned char> bytes);
