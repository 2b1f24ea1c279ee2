#include "skin/time_digits.h"

#include <array>

#include "platform/picture_control.h"
#include "skin/control_descriptions.h"
#include "skin/image_catalogue.h"
#include "skin/windows.h"

namespace {

// What the digits show: the text, each digit's control and the picture it was given. The tick
// asks for the time far more often than its tenth changes, and the same text changes nothing.
struct ShownDigits {
    std::string text;
    std::array<WindowHandle, 7> controls{};
    std::array<BitmapHandle, 7> images{};
};

bool StillShown(const ShownDigits& shown, const std::string& text) {
    if (text != shown.text) {
        return false;
    }
    for (size_t i = 0; i < text.size() && i < 7; ++i) {
        if (shown.images[i] == nullptr || Static_GetImage(shown.controls[i]) != shown.images[i]) {
            return false;
        }
    }
    return true;
}

ShownDigits shown = {" 0:00.0", {}, {}};

}  // namespace

std::string TimeDigitsText() {
    return shown.text;
}

void ShowTimeDigits(const std::string& text) {
    if (StillShown(shown, text)) {
        return;
    }
    shown = {text, {}, {}};
    AnnounceChange(TimeDigit(0), AccessChange::Text);
    for (size_t i = 0; i < text.size() && i < 7; ++i) {
        const BitmapHandle image = LookupSkinImage(TimeDigitImage(text[i]));
        const WindowHandle digit = ControlById(TimeDigit(static_cast<int>(i)));
        if (image != nullptr && digit != nullptr) {
            Static_SetImage(digit, image);
            shown.images[i] = Static_GetImage(digit);
        }
        shown.controls[i] = digit;
    }
}
