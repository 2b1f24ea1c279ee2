/*
 * Draws into pixels stored row after row, so that (x, y) lies at index y * width + x. The
 * functions that index by coordinates first check that the pixel array fits the sides, then clip,
 * because the helper that gives a pixel by reference tests nothing itself. Straight lines and box
 * outlines are turned into filled boxes, so their clipping happens in one place. Slanted lines
 * test each pixel instead, and copying an image clips once and then moves whole rows. No state is
 * kept between calls.
 */
#include "platform/bitmap_draw.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Drawing trusts width and height only when the pixels agree with them.
bool IsWellFormed(const Bitmap& bitmap) {
    // The signs are tested first, because a negative side turned into an unsigned size would
    // become huge. A bitmap of 4 by 3 must hold exactly 12 pixels.
    return bitmap.width > 0 && bitmap.height > 0 &&
           bitmap.pixels.size() == static_cast<std::size_t>(bitmap.width) * bitmap.height;
}

// The caller must have checked the bitmap and clipped x and y before coming here. The row is
// widened before the multiplication, so the index is not worked out in int.
Pixel& At(Bitmap& bitmap, int x, int y) {
    return bitmap.pixels[static_cast<std::size_t>(y) * bitmap.width + x];
}

// The part of [start, start + length) inside [0, limit), as [first, end); empty when first >= end.
void Clip(std::int64_t start, std::int64_t length, int limit, int* first, int* end) {
    *first = static_cast<int>(std::clamp<std::int64_t>(start, 0, limit));
    *end = static_cast<int>(std::clamp<std::int64_t>(start + length, 0, limit));
}

}  // namespace

BitmapHandle CreateBitmap(int width, int height, Pixel fill) {
    if (width < 1 || height < 1 || width > kBitmapMaxSide || height > kBitmapMaxSide) {
        return nullptr;
    }
    auto bitmap = std::make_shared<Bitmap>();
    bitmap->width = width;
    bitmap->height = height;
    bitmap->pixels.assign(static_cast<std::size_t>(width) * height, fill);
    return bitmap;
}

BitmapHandle CopyBitmap(const Bitmap& source) {
    if (!IsWellFormed(source)) {
        return nullptr;
    }
    return std::make_shared<Bitmap>(source);
}

// Goes by the pixel array alone; width and height play no part.
void FillBitmap(Bitmap& bitmap, Pixel colour) {
    std::fill(bitmap.pixels.begin(), bitmap.pixels.end(), colour);
}

Pixel GetPixel(const Bitmap& bitmap, int x, int y) {
    if (!IsWellFormed(bitmap) || x < 0 || y < 0 || x >= bitmap.width || y >= bitmap.height) {
        return kNoPixel;
    }
    return bitmap.pixels[static_cast<std::size_t>(y) * bitmap.width + x];
}

void SetPixel(Bitmap& bitmap, int x, int y, Pixel colour) {
    if (IsWellFormed(bitmap) && x >= 0 && y >= 0 && x < bitmap.width && y < bitmap.height) {
        At(bitmap, x, y) = colour;
    }
}

void DrawLine(Bitmap& bitmap, int x0, int y0, int x1, int y1, Pixel colour) {
    if (!IsWellFormed(bitmap)) {
        return;
    }
    if (y0 == y1 || x0 == x1) {  // the program's lines: straight, clipped in one step
        // FillBox wants a top-left pixel and a size, so the ends are put in order and the size is
        // their distance plus one: from x 7 to x 3 gives start 3 and width 5.
        FillBox(bitmap, std::min(x0, x1), std::min(y0, y1),
                static_cast<int>(
                    std::min<std::int64_t>(std::abs(std::int64_t{x1} - x0) + 1, INT32_MAX)),
                static_cast<int>(
                    std::min<std::int64_t>(std::abs(std::int64_t{y1} - y0) + 1, INT32_MAX)),
                colour);
        return;
    }
    // Bresenham over the whole line; pixels outside are skipped.
    const std::int64_t dx = std::abs(std::int64_t{x1} - x0);
    // Kept negative so that one error term can weigh both directions. From (0, 0) to (3, 1), dx is
    // 3, dy is -1 and the error starts at 2; the pixels drawn are (0, 0), (1, 0), (2, 1) and (3,
    // 1).
    const std::int64_t dy = -std::abs(std::int64_t{y1} - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    std::int64_t error = dx + dy;
    std::int64_t x = x0;
    std::int64_t y = y0;
    for (;;) {
        if (x >= 0 && y >= 0 && x < bitmap.width && y < bitmap.height) {
            At(bitmap, static_cast<int>(x), static_cast<int>(y)) = colour;
        }
        // Tested after drawing and before stepping, so the end pixel is drawn and a step never
        // passes it.
        if (x == x1 && y == y1) {
            return;
        }
        // Both tests below must use the error from before either step; one round may then move x
        // and y together, which makes a diagonal step.
        const std::int64_t doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            x += sx;
        }
        if (doubled <= dx) {
            error += dx;
            y += sy;
        }
    }
}

void FillBox(Bitmap& bitmap, int x, int y, int width, int height, Pixel colour) {
    if (!IsWellFormed(bitmap) || width < 1 || height < 1) {
        return;
    }
    int left, right, top, bottom;
    // A box at x -3 with width 10 on a bitmap 5 wide gives columns 0 up to, not including, 5. One
    // lying wholly outside gives equal ends, and the loops do not run.
    Clip(x, width, bitmap.width, &left, &right);
    Clip(y, height, bitmap.height, &top, &bottom);
    for (int row = top; row < bottom; ++row) {
        for (int column = left; column < right; ++column) {
            At(bitmap, column, row) = colour;
        }
    }
}

void FrameBox(Bitmap& bitmap, int x, int y, int width, int height, Pixel colour) {
    if (width < 1 || height < 1) {
        return;
    }
    // Added up in 64 bits, since x + width can pass the int range. A capped edge is still clipped
    // away: a width is an int, so no bitmap has a column INT32_MAX.
    const auto right =
        static_cast<int>(std::min<std::int64_t>(std::int64_t{x} + width - 1, INT32_MAX));
    const auto bottom =
        static_cast<int>(std::min<std::int64_t>(std::int64_t{y} + height - 1, INT32_MAX));
    FillBox(bitmap, x, y, width, 1, colour);
    FillBox(bitmap, x, bottom, width, 1, colour);
    FillBox(bitmap, x, y, 1, height, colour);
    FillBox(bitmap, right, y, 1, height, colour);
}

void DrawBitmap(Bitmap& target, int x, int y, const Bitmap& source) {
    if (!IsWellFormed(target) || !IsWellFormed(source)) {
        return;
    }
    int left, right, top, bottom;
    Clip(x, source.width, target.width, &left, &right);
    Clip(y, source.height, target.height, &top, &bottom);
    // Must come before the offsets: a source 4 wide at x -10 would otherwise skip 10 pixels, past
    // the end of its own row.
    if (left >= right || top >= bottom) {
        return;
    }
    // Source columns cut off at the target's left edge: 3 for x -3, and 0 when x is not negative.
    const auto skipped = static_cast<std::size_t>(std::int64_t{left} - x);
    for (int row = top; row < bottom; ++row) {
        const auto sourceRow = static_cast<std::size_t>(std::int64_t{row} - y);
        const Pixel* from = source.pixels.data() + sourceRow * source.width + skipped;
        std::copy(from, from + (right - left), &At(target, left, row));
    }
}
