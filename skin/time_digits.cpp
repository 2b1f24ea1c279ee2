#include "skin/time_digits.h"

#include "platform/picture_control.h"
#include "skin/image_catalogue.h"
#include "skin/windows.h"

void ShowTimeDigits(const std::string& text) {
    for (size_t i = 0; i < text.size() && i < 7; ++i) {
        const BitmapHandle image = LookupSkinImage(TimeDigitImage(text[i]));
        const WindowHandle digit = ControlById(TimeDigit(static_cast<int>(i)));
        if (image != nullptr && digit != nullptr) {
            Static_SetImage(digit, image);
        }
    }
}
