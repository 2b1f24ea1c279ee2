#pragma once
// Images in memory: 32-bit RGB pixels, top row first. Every picture, window background, fader
// and text strip of the program is one of these.

#include <cstdint>
#include <memory>
#include <vector>

// One pixel: 0xFFRRGGBB (the top byte is always 0xFF; there is no transparency).
using Pixel = std::uint32_t;

constexpr Pixel Rgb(int red, int green, int blue) {
    return 0xFF000000u | (static_cast<Pixel>(red & 0xFF) << 16) |
           (static_cast<Pixel>(green & 0xFF) << 8) | static_cast<Pixel>(blue & 0xFF);
}
constexpr int RedOf(Pixel p) {
    return static_cast<int>((p >> 16) & 0xFF);
}
constexpr int GreenOf(Pixel p) {
    return static_cast<int>((p >> 8) & 0xFF);
}
constexpr int BlueOf(Pixel p) {
    return static_cast<int>(p & 0xFF);
}

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;  // width * height, row by row from the top
    // Icons only: empty, or width * height entries, 1 where the picture lets what lies beneath
    // show through. Drawing ignores it; the desktop honours it where an icon is shown.
    std::vector<std::uint8_t> mask = {};
};

// Images are shared: a control showing an image keeps it alive even after the catalogue
// replaces the image under its number.
using BitmapHandle = std::shared_ptr<Bitmap>;

// Same size and the same pixels (and mask): shown, the two look alike.
inline bool SamePicture(const Bitmap& a, const Bitmap& b) {
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels && a.mask == b.mask;
}
