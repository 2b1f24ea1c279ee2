/*
 * Turns an absolute path into a file address and back, byte by byte, so the path's text encoding
 * does not matter. FileUri escapes each byte outside a small set. PathFromFileUri checks the
 * scheme, the host and the leading slash in that order before it decodes the escapes, and gives
 * nothing at the first part that does not fit.
 */
#include "playlist/file_uri.h"

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

bool KeptAsItStands(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '/';
}

}  // namespace

std::string FileUri(std::string_view absolutePath) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (const char c : absolutePath) {
        if (KeptAsItStands(c)) {
            uri += c;
        } else {
            // Unsigned, because a negative char would give a negative index after the shift; byte
            // 0xE9 splits into 14 and 9 and is written "%E9".
            const auto byte = static_cast<unsigned char>(c);
            uri += '%';
            uri += kDigits[byte >> 4];
            uri += kDigits[byte & 0x0F];
        }
    }
    return uri;
}

std::optional<std::string> PathFromFileUri(std::string_view text) {
    constexpr std::string_view kScheme = "file:";
    if (text.size() < kScheme.size() ||
        !SameIgnoringCase(text.substr(0, kScheme.size()), kScheme)) {
        return std::nullopt;
    }
    text.remove_prefix(kScheme.size());
    if (text.substr(0, 2) == "//") {
        text.remove_prefix(2);
        const size_t slash = text.find('/');
        if (slash == std::string_view::npos) {
            return std::nullopt;
        }
        const std::string_view host = text.substr(0, slash);
        if (!host.empty() && !SameIgnoringCase(host, "localhost")) {
            return std::nullopt;  // a file on another machine
        }
        text.remove_prefix(slash);
    }
    if (text.empty() || text.front() != '/') {
        return std::nullopt;
    }
    std::string path;
    path.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            path += text[i];
            continue;
        }
        // A valid high digit also proves that two characters follow the "%", so the next line can
        // read text[i + 2] without its own range test.
        const int high = i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
        const int low = high >= 0 ? HexValue(text[i + 2]) : -1;
        // low is -1 whenever high is, so this one test covers both digits.
        if (low < 0 || (high == 0 && low == 0)) {
            return std::nullopt;
        }
        path += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return path;
}
