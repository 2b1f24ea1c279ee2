#include "playback/level_meter.h"

#include <cmath>
#include <memory>

#include "platform/picture_control.h"
#include "platform/system.h"
#include "playback/audio_engine.h"
#include "playback/player_state.h"
#include "skin/image_catalogue.h"

namespace {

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

}  // namespace

LevelBarLengths LevelBarLengthsFor(int level, int volume, int balance) {
    if (level == -1) {
        return {};
    }
    const int pan = balance - 100;
    const double leftGain = pan > 0 ? 1 - pan / 100.0 : 1;
    const double rightGain = pan < 0 ? 1 + pan / 100.0 : 1;
    const int left = level & 0xFFFF;
    const int right = (level / 65536) & 0xFFFF;
    const auto length = [volume](int value, double gain) {
        return static_cast<int>(std::nearbyint(volume * (value / 32768.0 * 100 * gain) / 100));
    };
    return {length(left, leftGain), length(right, rightGain)};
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

namespace {

void ShowMeter(int controlId, Bitmap image) {
    const WindowHandle control = GetDlgItem(nullptr, controlId);
    // The bars change far less often than the tick runs; an unchanged picture is not sent again.
    const BitmapHandle shown = Static_GetImage(control);
    if (control != nullptr && (shown == nullptr || !SamePicture(*shown, image))) {
        Static_SetImage(control, std::make_shared<Bitmap>(std::move(image)));
    }
}

}  // namespace

void RefreshLevelMeter() {
    const BitmapHandle empty = LookupSkinImage(kEmptyMeterImage);
    if (empty != nullptr) {
        const LevelBarLengths lengths =
            LevelBarLengthsFor(AudioEngine::BASS_ChannelGetLevel(playerState.channel),
                               playerState.volume, playerState.balance);
        ShowMeter(kLeftMeterId, DrawLeftLevelBar(*empty, lengths.left));
        ShowMeter(kRightMeterId, DrawRightLevelBar(*empty, lengths.right));
    }
    Sleep(10);
}

void ClearLevelMeter() {
    const BitmapHandle empty = LookupSkinImage(kEmptyMeterImage);
    if (empty != nullptr) {
        ShowMeter(kLeftMeterId, *empty);
        ShowMeter(kRightMeterId, *empty);
    }
}
