#pragma once
// Drawing into bitmaps: making and copying them, pixels, lines, boxes, one image onto another.
// Everything drawn is clipped to the bitmap; nothing outside it is touched.

#include "platform/bitmap.h"

// Largest width and height of a bitmap made here.
constexpr int kBitmapMaxSide = 16384;

// What GetPixel gives outside the bitmap: no colour has a top byte of 0.
constexpr Pixel kNoPixel = 0;

// A new bitmap with every pixel in the colour (black unless told); nullptr when a side is below
// 1 or above kBitmapMaxSide.
BitmapHandle CreateBitmap(int width, int height, Pixel fill = Rgb(0, 0, 0));

// A copy of the bitmap, pixels and mask; nullptr for a malformed one.
BitmapHandle CopyBitmap(const Bitmap& source);

// Every pixel in the colour.
void FillBitmap(Bitmap& bitmap, Pixel colour);

// The pixel at (x, y), counted from the top left; kNoPixel outside the bitmap.
Pixel GetPixel(const Bitmap& bitmap, int x, int y);

// Sets the pixel at (x, y); nothing happens outside the bitmap.
void SetPixel(Bitmap& bitmap, int x, int y, Pixel colour);

// A one-pixel line from (x0, y0) to (x1, y1), both ends included.
void DrawLine(Bitmap& bitmap, int x0, int y0, int x1, int y1, Pixel colour);

// The box of the size whose top-left pixel is (x, y), filled; nothing for a size below 1.
void FillBox(Bitmap& bitmap, int x, int y, int width, int height, Pixel colour);

// The one-pixel outline of that box.
void FrameBox(Bitmap& bitmap, int x, int y, int width, int height, Pixel colour);

// Copies source onto target with its top-left pixel at (x, y), pixel for pixel.
void DrawBitmap(Bitmap& target, int x, int y, const Bitmap& source);
