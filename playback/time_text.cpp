#include "playback/time_text.h"

#include <cmath>
#include <cstdio>

#include "playlist/entry_text.h"

int ByteRate(int rate, int channels) {
    return rate * (channels > 2 ? 2 : channels) * 2;
}

std::string TimeText(double seconds) {
    if (!std::isfinite(seconds)) {
        return {};
    }
    const long long minutes = static_cast<long long>(std::trunc(seconds / 60));
    const long long whole = static_cast<long long>(std::trunc(seconds)) % 60;
    char rounded[64];
    std::snprintf(rounded, sizeof rounded, "%.1f", seconds);
    char wholeText[32];
    std::snprintf(wholeText, sizeof wholeText, "%02lld", whole);
    std::string text = MinutesText(minutes) + ":" + wholeText + "." +
                       rounded[std::char_traits<char>::length(rounded) - 1];
    if (text.size() == 6) {
        text.insert(0, 1, ' ');
    }
    return text;
}
