#include "playback/time_text.h"

#include <cmath>
#include <cstdio>

#include "playlist/entry_text.h"

int ByteRate(int rate, int channels) {
    return rate * (channels > 2 ? 2 : channels) * 2;
}

namespace {

// The tenth's digit as "%.1f" prints it. The tick asks for the time several dozen times a second,
// and the library's float printing was most of its cost; tenths counted from seconds * 10 round
// the same way except within the product's own error of a half, where the library decides.
char TenthDigit(double seconds) {
    const double tenths = seconds * 10;
    const double below = std::floor(tenths);
    const double fraction = tenths - below;
    if (seconds >= 0 && seconds < 1e8 && std::fabs(fraction - 0.5) > 1e-6) {
        const long long rounded = static_cast<long long>(below) + (fraction > 0.5 ? 1 : 0);
        return static_cast<char>('0' + rounded % 10);
    }
    char printed[64];
    std::snprintf(printed, sizeof printed, "%.1f", seconds);
    return printed[std::char_traits<char>::length(printed) - 1];
}

}  // namespace

std::string TimeText(double seconds) {
    if (!std::isfinite(seconds)) {
        return {};
    }
    const long long minutes = static_cast<long long>(std::trunc(seconds / 60));
    const long long whole = static_cast<long long>(std::trunc(seconds)) % 60;
    std::string text = MinutesText(minutes) + ":";
    if (whole >= 0 && whole < 10) {
        text += '0';
    }
    text += std::to_string(whole);
    text += '.';
    text += TenthDigit(seconds);
    if (text.size() == 6) {
        text.insert(0, 1, ' ');
    }
    return text;
}
