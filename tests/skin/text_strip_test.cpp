#include "skin/text_strip.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/bitmap_draw.h"
#include "platform/text_draw.h"

namespace {

// Every byte 10 pixels wide: easy sums for the choice of line.
int TenPerByte(std::string_view text) {
    return static_cast<int>(text.size()) * 10;
}

struct LineCase {
    const char* name;
    std::string main;
    std::string second;
    std::string expected;
};

TEST(TextStrip, ChoosesTheLineByItsWidth) {
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyz";
    const LineCase cases[] = {
        {"empty second text: never shortened", alphabet, "", alphabet},
        {"empty second text, empty main text", "", "", ""},
        {"full line below the limit", "Song", "3:45", "Song [3:45]"},
        // 18 bytes + " [3:45]" = 250 px; prefix of 9 reaches 190 exactly.
        {"shortest prefix reaching 190", "abcdefghijklmnopqr", "3:45", "abcdefghi... [3:45]"},
        {"empty main text", "", "a long second text here", "... [a long second text here]"},
        {"second text alone too wide", "Title", "0123456789012345678",
         "T... [0123456789012345678]"},
        // Two bytes per character: the cut never splits one.
        {"whole UTF-8 characters", "\u00fc\u00fc\u00fc\u00fc\u00fc\u00fc\u00fc\u00fc\u00fc", "1:00",
         "\u00fc\u00fc\u00fc\u00fc\u00fc... [1:00]"},
    };
    for (const LineCase& c : cases) {
        EXPECT_EQ(ChooseTextStripLine(c.main, c.second, TenPerByte), c.expected) << c.name;
    }
}

TEST(TextStrip, ShorteningEndsWithTheWholeMainTextWhateverTheFont) {
    // A font under which only the full line is too wide: the search stops at the whole text.
    const TextWidth odd = [](std::string_view text) { return text == "abc [1:00]" ? 300 : 10; };
    EXPECT_EQ(ChooseTextStripLine("abc", "1:00", odd), "abc... [1:00]");
}

int StripWidth(std::string_view text) {
    return GetTextExtent(TextStripFont(), text).width;
}

// A main text whose line with " [3:45]" measures exactly `target` in the strip's font.
std::string MainTextMeasuring(int target) {
    for (int wide = 0; wide < 40; ++wide) {
        for (int narrow = 0; narrow < 40; ++narrow) {
            const std::string main = std::string(wide, 'm') + std::string(narrow, 'i');
            if (StripWidth(main + " [3:45]") == target) {
                return main;
            }
        }
    }
    return {};
}

TEST(TextStrip, LineOf189PixelsIsWholeAndOf190IsShortened) {
    const TextWidth measured = StripWidth;
    const std::string under = MainTextMeasuring(189);
    ASSERT_FALSE(under.empty()) << "no text measures 189 pixels";
    EXPECT_EQ(ChooseTextStripLine(under, "3:45", measured), under + " [3:45]");

    const std::string at = MainTextMeasuring(190);
    ASSERT_FALSE(at.empty()) << "no text measures 190 pixels";
    const std::string line = ChooseTextStripLine(at, "3:45", measured);
    const std::string tail = "... [3:45]";
    ASSERT_GT(line.size(), tail.size());
    ASSERT_EQ(line.substr(line.size() - tail.size()), tail);
    const std::string prefix = line.substr(0, line.size() - tail.size());
    EXPECT_EQ(at.substr(0, prefix.size()), prefix);
    EXPECT_GE(StripWidth(line), 190);
    // The shortest such prefix: one character less stays below the limit.
    EXPECT_LT(StripWidth(prefix.substr(0, prefix.size() - 1) + tail), 190);
}

// The strip as the look asks for it: background, the glyphs at (x + 1, 2) in the shadow colour,
// then at (x, 1) in the text colour, x = 102 - width / 2. Glyph pixels come from drawing the line
// alone on a plain bitmap.
Bitmap ExpectedStrip(const std::string& line) {
    const Font font = TextStripFont();
    const Pixel mark = Rgb(1, 2, 3);
    const BitmapHandle glyphs = CreateBitmap(600, 30, mark);
    TextOut(*glyphs, 0, 0, line, TextStyle{font, Rgb(255, 255, 255), false, mark});
    const int x = 102 - GetTextExtent(font, line).width / 2;
    const BitmapHandle strip = CreateBitmap(204, 16, Rgb(65, 148, 175));
    for (const auto& [dx, dy, colour] :
         {std::tuple{x + 1, 2, Rgb(0, 35, 55)}, std::tuple{x, 1, Rgb(230, 230, 240)}}) {
        for (int gy = 0; gy < glyphs->height; ++gy) {
            for (int gx = 0; gx < glyphs->width; ++gx) {
                if (GetPixel(*glyphs, gx, gy) != mark) {
                    SetPixel(*strip, dx + gx, dy + gy, colour);
                }
            }
        }
    }
    return *strip;
}

TEST(TextStrip, DrawsShadowThenTextCentredByMeasuredWidth) {
    const std::pair<const char*, const char*> texts[] = {
        {"No file played", ""},
        {"A rather long title that is cut", "12:34"},
        // Wider than the strip: centred all the same, losing both ends.
        {"Everything In Its Right Place, Live At The Marquee Club", ""},
    };
    for (const auto& [main, second] : texts) {
        const BitmapHandle strip = MakeTextStrip(main, second);
        ASSERT_NE(strip, nullptr);
        ASSERT_EQ(strip->width, 204);
        ASSERT_EQ(strip->height, 16);
        const std::string line = ChooseTextStripLine(main, second, StripWidth);
        EXPECT_EQ(strip->pixels, ExpectedStrip(line).pixels) << line;
        int text = 0;
        int shadow = 0;
        for (const Pixel p : strip->pixels) {
            text += p == Rgb(230, 230, 240);
            shadow += p == Rgb(0, 35, 55);
        }
        EXPECT_GT(text, 50) << line;
        EXPECT_GT(shadow, 20) << line;
    }
}

TEST(TextStrip, EmptyTextsLeaveTheBackgroundOnly) {
    const BitmapHandle strip = MakeTextStrip("", "");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->pixels, std::vector<Pixel>(204 * 16, Rgb(65, 148, 175)));
}

}  // namespace
