/*
 * Builds an entry's display texts from the values passed in, keeping no state. Titles and file
 * names pass through TextAsUtf8 on their way in, so RowText can join a stored title as it stands.
 * Lengths stay in stored form until ShownLength swaps the unknown one for its mark.
 */
#include "playlist/entry_text.h"

#include <cmath>
#include <cstring>

#include "platform/text_encoding.h"

std::string MinutesText(long long minutes) {
    std::string text = std::to_string(minutes);
    return text.size() > 2 ? text.substr(0, 2) : text;
}

std::string LengthTextForSeconds(double seconds) {
    // NaN and infinity read as "0:00"; casting them to an integer below would be undefined.
    if (!std::isfinite(seconds)) {
        seconds = 0;
    }
    if (seconds < 0) {
        return std::string(kUnknownLength);
    }
    const long long whole = static_cast<long long>(std::trunc(seconds));
    const long long minutes = static_cast<long long>(std::trunc(seconds / 60));
    std::string secondsText = std::to_string(whole % 60);
    // 65.9 seconds leaves 5 after the minute, padded to give "1:05".
    if (secondsText.size() < 2) {
        secondsText.insert(0, 2 - secondsText.size(), '0');
    }
    return MinutesText(minutes) + ":" + secondsText;
}

std::string ShownLength(const std::string& length) {
    return length == kUnknownLength ? std::string(kUnknownLengthMark) : length;
}

std::string TitleFromTag(const char* tags, TagKind kind) {
    if (tags == nullptr) {
        return {};
    }
    std::string text(tags, std::strlen(tags));
    if (kind != TagKind::Id3) {
        return TextAsUtf8(text);
    }
    // Nothing follows the mark, and substr would throw on a text shorter than 3.
    if (text.size() <= 3) {
        return {};
    }
    // The ID3v1 field holds 30 bytes of ISO-8859-1: cut before decoding.
    text = text.substr(3, 30);
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    // The +1 keeps the last character: in "  Abc " the ends are 2 and 4, so 3 characters remain.
    return TextAsUtf8(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

bool IsBlankText(const std::string& text) {
    return text.find_first_not_of(' ') == std::string::npos;
}

std::string EntryTitle(const std::string& path, const std::string& given, const std::string& tag) {
    // Tags and playlist titles are often Latin-1, and file names need not be UTF-8 either.
    if (IsBlankText(given) && IsBlankText(tag)) {
        return TextAsUtf8(FilePart(path));
    }
    // The tag is returned as it is, since TitleFromTag has already decoded it.
    return IsBlankText(tag) ? TextAsUtf8(given) : tag;
}

std::string RowText(int number, int count, const PlaylistEntry& entry) {
    std::string digits = std::to_string(number);
    const size_t width = std::to_string(count).size();
    // Row 7 of 120 becomes "007". The test also keeps the unsigned subtraction from wrapping when
    // the number is wider than the count.
    if (digits.size() < width) {
        digits.insert(0, width - digits.size(), '0');
    }
    const std::string name = entry.title.empty() ? TextAsUtf8(FilePart(entry.file)) : entry.title;
    return digits + " " + name + " [" + ShownLength(entry.length) + "]";
}
