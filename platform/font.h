#pragma once
// Fonts as the program names them (family, points, bold) and the installed faces that stand in.

#include <string>

struct Font {
    std::string family;
    int points = 0;
    bool bold = false;
};

// Text is drawn at 96 pixels per inch whatever the screen: pictures are kept pixel for pixel.
constexpr int kFontDpi = 96;

// Character height in pixels of a font of this size: points * 96 / 72, rounded to the nearest.
constexpr int FontPixelHeight(int points) {
    const int scaled = points * kFontDpi;
    return scaled >= 0 ? (scaled + 36) / 72 : -((-scaled + 36) / 72);
}

// The installed family drawn for a requested one. "Tahoma" becomes the Tahoma of Debian's
// fonts-wine when present, else the first of "Liberation Sans" and "DejaVu Sans" installed;
// "Arial" becomes the metric-compatible "Liberation Sans" when present. Other names, and these
// when nothing better is installed, are returned as given for the font matcher to substitute.
// Needs the application object.
std::string ResolveFontFamily(const std::string& family);

// Makes the faces of /usr/share/wine/fonts/tahoma*.ttf known to the program, once; true when
// "Tahoma" is available afterwards. ResolveFontFamily calls it; start-up may call it early.
bool RegisterWineFonts();
