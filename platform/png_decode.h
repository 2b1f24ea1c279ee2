#pragma once
// PNG pictures decoded from memory into bitmaps.

#include <span>

#include "platform/bitmap.h"

// Largest width and height accepted; larger pictures are refused rather than allocated.
constexpr int kPngMaxSide = 4096;

// Decodes any valid PNG: every colour type and bit depth, interlaced or not. Transparency is
// composited on black; gamma, colour profiles and other ancillary chunks are not applied, so
// the stored values are the pixels. nullptr for anything that is not a complete, valid PNG
// (truncated, corrupt, a failed checksum, larger than kPngMaxSide).
BitmapHandle DecodePng(std::span<const unsigned char> bytes);
