/*
 * Draws the title display's line of text into a new bitmap. MakeTextStrip measures with the
 * strip's font, lets ChooseTextStripLine pick the wording, then draws a shadow and the text over
 * it. The width function is passed in, so the choice of wording does not depend on a real font.
 */
#include "skin/text_strip.h"

#include <memory>

#include "platform/bitmap_draw.h"
#include "platform/text_draw.h"

namespace {

// Bytes of the UTF-8 character that starts at `at` (a stray byte counts as one character).
std::size_t CharacterLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // The lead byte gives the length: 0xC3 means 2 bytes, 0xE2 means 3. A sequence cut off by the
    // end of the text, or lacking a continuation byte, counts as 1, so the caller still moves
    // forward.
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (at + length > text.size()) {
        return 1;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) {
            return 1;
        }
    }
    return length;
}

std::string Bracketed(std::string_view main, std::string_view joiner, std::string_view second) {
    std::string line(main);
    line += joiner;
    line += second;
    line += ']';
    return line;
}

}  // namespace

Font TextStripFont() {
    return Font{"Tahoma", 9, true};
}

std::string ChooseTextStripLine(std::string_view main, std::string_view second,
                                const TextWidth& width) {
    if (second.empty()) {
        return std::string(main);
    }
    std::string line = Bracketed(main, " [", second);
    if (width(line) < kTextStripLimit) {
        return line;
    }
    // An empty main text has no first byte to read; its prefix of 0 ends the loop on the first
    // pass.
    std::size_t prefix = main.empty() ? 0 : CharacterLength(main, 0);
    for (;;) {
        // If each character measured 10 pixels and second were "AB", the fixed part would take 80,
        // so a long main text would stop at 11 characters, where the line reaches 190.
        line = Bracketed(main.substr(0, prefix), "... [", second);
        // The whole main text ends the search even where a font would measure it narrower.
        if (width(line) >= kTextStripLimit || prefix >= main.size()) {
            return line;
        }
        prefix += CharacterLength(main, prefix);
    }
}

BitmapHandle MakeTextStrip(std::string_view main, std::string_view second) {
    BitmapHandle strip = CreateBitmap(kTextStripWidth, kTextStripHeight, kTextStripBackground);
    if (strip == nullptr) {
        return nullptr;
    }
    const Font font = TextStripFont();
    const TextWidth width = [&font](std::string_view text) {
        return GetTextExtent(font, text).width;
    };
    const std::string line = ChooseTextStripLine(main, second, width);
    const int x = TextStripLeft(width(line));
    TextStyle style{font, kTextStripShadow, true, kTextStripBackground};
    // The shadow goes first because its opaque background would wipe out text already drawn.
    if (!TextOut(*strip, x + 1, 2, line, style)) {
        return nullptr;
    }
    style.colour = kTextStripText;
    style.opaque = false;
    TextOut(*strip, x, 1, line, style);
    return strip;
}
