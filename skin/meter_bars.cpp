#include "skin/meter_bars.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/picture_control.h"
#include "skin/image_catalogue.h"
#include "skin/windows.h"

namespace {

constexpr Pixel kMeterCell = Rgb(0, 73, 107);
constexpr Pixel kGridColour = Rgb(20, 93, 127);

void VerticalLine(Bitmap& image, int x, Pixel colour) {
    if (x < 0 || x >= image.width) {
        return;
    }
    for (int y = 0; y <= 10 && y < image.height; ++y) {
        image.pixels[static_cast<size_t>(y * image.width + x)] = colour;
    }
}

void GridRows(Bitmap& image) {
    for (int y = 0; y <= 10 && y < image.height; y += 2) {
        for (int x = 0; x <= 98 && x < image.width; ++x) {
            image.pixels[static_cast<size_t>(y * image.width + x)] = kGridColour;
        }
    }
}

// The bar gets lighter away from the middle: each line 2.5 lighter, rounded half to even.
struct BarColour {
    double red = 99, green = 118, blue = 125;
    Pixel Next() {
        const Pixel colour =
            Rgb(static_cast<int>(red), static_cast<int>(green), static_cast<int>(blue));
        red = std::nearbyint(red + 2.5);
        green = std::nearbyint(green + 2.5);
        blue = std::nearbyint(blue + 2.5);
        return colour;
    }
};

// What a meter shows: the lines of the bar it was drawn with (-1: the bare grid), over which
// grid, on which control, and the picture that control was given. The tick asks for the level
// far more often than a bar gains or loses a line, and an unchanged bar is neither drawn nor
// compared.
struct ShownMeter {
    WindowHandle control = nullptr;
    BitmapHandle grid;
    int lines = -1;
    BitmapHandle image;
};

ShownMeter& Shown(ControlId controlId) {
    static ShownMeter left, right;
    return controlId == ControlId::LeftMeter ? left : right;
}

template <typename Draw>
void ShowMeter(ControlId controlId, const BitmapHandle& grid, int lines, Draw draw) {
    const WindowHandle control = ControlById(controlId);
    if (control == nullptr) {
        return;
    }
    ShownMeter& shown = Shown(controlId);
    const BitmapHandle now = Static_GetImage(control);
    if (shown.image != nullptr && now == shown.image && shown.control == control &&
        shown.grid == grid && shown.lines == lines) {
        return;
    }
    Bitmap image = draw();
    // The bare grid and a bar of no lines look alike: the same picture is not sent again.
    if (now == nullptr || !SamePicture(*now, image)) {
        Static_SetImage(control, std::make_shared<Bitmap>(std::move(image)));
    }
    shown = {control, grid, lines, Static_GetImage(control)};
}

}  // namespace

Bitmap DrawMeterGrid() {
    Bitmap grid;
    grid.width = 99;
    grid.height = 11;
    grid.pixels.assign(99 * 11, kMeterCell);
    for (int y = 0; y < grid.height; ++y) {
        for (int x = 0; x < grid.width; ++x) {
            if (x % 2 == 0 || y % 2 == 0) {
                grid.pixels[static_cast<std::size_t>(y) * grid.width + x] = kGridColour;
            }
        }
    }
    return grid;
}

Bitmap DrawLeftLevelBar(const Bitmap& empty, int length) {
    Bitmap image = empty;
    BarColour colour;
    for (int x = 97; x >= 99 - length; x -= 2) {
        VerticalLine(image, x, colour.Next());
    }
    GridRows(image);
    return image;
}

Bitmap DrawRightLevelBar(const Bitmap& empty, int length) {
    Bitmap image = empty;
    BarColour colour;
    for (int x = 1; x <= length; x += 2) {
        VerticalLine(image, x, colour.Next());
    }
    GridRows(image);
    return image;
}

int LeftBarLines(int length) {
    return std::clamp(length / 2, 0, kMostBarLines);
}

int RightBarLines(int length) {
    return std::clamp((length + 1) / 2, 0, kMostBarLines);
}

void ShowMeterBars(LevelBarLengths lengths) {
    const BitmapHandle empty = LookupSkinImage(ImageId::MeterGrid);
    if (empty != nullptr) {
        ShowMeter(ControlId::LeftMeter, empty, LeftBarLines(lengths.left),
                  [&] { return DrawLeftLevelBar(*empty, lengths.left); });
        ShowMeter(ControlId::RightMeter, empty, RightBarLines(lengths.right),
                  [&] { return DrawRightLevelBar(*empty, lengths.right); });
    }
}

void ShowBareMeter() {
    const BitmapHandle empty = LookupSkinImage(ImageId::MeterGrid);
    if (empty != nullptr) {
        ShowMeter(ControlId::LeftMeter, empty, -1, [&] { return *empty; });
        ShowMeter(ControlId::RightMeter, empty, -1, [&] { return *empty; });
    }
}
