/*
 * Checks byte strings for well-formed UTF-8 and rewrites those that fail. One bad sequence sends
 * the whole string through the Windows-1252 table and the encoder, so correct multi-byte
 * characters elsewhere in it are also reread byte by byte.
 */
#include "platform/text_encoding.h"

void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        // For example, 0x20AC becomes E2 82 AC: its top 4 bits, then two groups of 6.
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool IsValidUtf8(std::string_view bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        // Plain char may be signed, which would make bytes from 0x80 up negative and pass them as
        // ASCII below.
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        size_t length = 0;
        unsigned code = 0;
        // Smallest code point that needs this length; a smaller result means an overlong form.
        unsigned lowest = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1Fu;
            lowest = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0Fu;
            lowest = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07u;
            lowest = 0x10000;
        } else {
            return false;  // a continuation byte without a lead, 0xC0, 0xC1 or 0xF5 and above
        }
        // Keeps the reads at i + k inside the view; i is below size here, so the subtraction
        // cannot wrap.
        if (bytes.size() - i < length) {
            return false;
        }
        for (size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0u) != 0x80u) {
                return false;
            }
            code = (code << 6) | (next & 0x3Fu);
        }
        // The lead byte alone cannot rule these out: E0 80 AF decodes to 0x2F, ED A0 80 to 0xD800
        // and F4 90 80 80 to 0x110000.
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

unsigned Cp1252CodePoint(unsigned char byte) {
    // Only 0x80-0x9F differ from Latin-1.
    static const unsigned high[32] = {
        0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    return (byte >= 0x80 && byte < 0xA0) ? high[byte - 0x80] : byte;
}

std::string TextAsUtf8(std::string_view bytes) {
    if (IsValidUtf8(bytes)) {
        return std::string(bytes);
    }
    std::string text;
    // Only an estimate: ASCII bytes take one byte, but some, such as 0x80, grow to three.
    text.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        AppendUtf8(text, Cp1252CodePoint(static_cast<unsigned char>(c)));
    }
    return text;
}
