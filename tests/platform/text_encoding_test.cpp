#include "platform/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextEncoding, Utf8ValidityFollowsTheStrictForm) {
    const std::pair<std::string, bool> cases[] = {
        {"", true},
        {"plain ascii", true},
        {"Caf\xC3\xA9", true},
        {"\xE2\x82\xAC 5", true},        // three bytes
        {"\xF0\x9F\x8E\xB5", true},      // four bytes
        {"\xF4\x8F\xBF\xBF", true},      // U+10FFFF, the last
        {"\xEF\xBB\xBF", true},          // the byte-order mark is a character too
        {std::string("a\0b", 3), true},  // a zero byte is ASCII
        {"Caf\xE9", false},              // Latin-1
        {"\xE9t\xE9", false},            // a lead byte followed by ASCII
        {"\xC3", false},                 // cut short at the end
        {"\xE2\x82", false},
        {"\x80", false},      // a continuation byte alone
        {"\xC0\xAF", false},  // overlong "/"
        {"\xC1\xBF", false},
        {"\xE0\x80\xAF", false},      // overlong in three bytes
        {"\xF0\x80\x80\xAF", false},  // overlong in four bytes
        {"\xED\xA0\x80", false},      // a surrogate
        {"\xF4\x90\x80\x80", false},  // above U+10FFFF
        {"\xF5\x80\x80\x80", false},
        {"\xFF", false},
        {"\xC3\xA9\xC3", false},  // valid, then cut
    };
    for (const auto& [bytes, valid] : cases) {
        EXPECT_EQ(IsValidUtf8(bytes), valid) << testing::PrintToString(bytes);
    }
}

TEST(TextEncoding, TextThatIsNotUtf8IsReadAsWindows1252) {
    const std::pair<std::string, std::string> cases[] = {
        {"Caf\xE9", "Caf\xC3\xA9"},
        {"Caf\xC3\xA9", "Caf\xC3\xA9"},                                // valid UTF-8 stays
        {"\x80 \x85 \x99", "\xE2\x82\xAC \xE2\x80\xA6 \xE2\x84\xA2"},  // euro, ellipsis, trade mark
        {"\x9F\xA0\xFF", "\xC5\xB8\xC2\xA0\xC3\xBF"},  // the ends of the changed range
        {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},  // unassigned
        // One stray byte makes the whole text Windows-1252, the valid pair included.
        {"\xC3\xA9 \xE9", "\xC3\x83\xC2\xA9 \xC3\xA9"},
        {"", ""},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(TextAsUtf8(bytes), text) << testing::PrintToString(bytes);
        EXPECT_TRUE(IsValidUtf8(TextAsUtf8(bytes)));
    }
}

TEST(TextEncoding, EachCodePointTakesItsLengthOfBytes) {
    const std::pair<unsigned, std::string> cases[] = {
        {0x00, std::string(1, '\0')},
        {0x7F, "\x7F"},  // the last of one byte
        {0x80, "\xC2\x80"},
        {0xE9, "\xC3\xA9"},
        {0x7FF, "\xDF\xBF"},  // the last of two bytes
        {0x800, "\xE0\xA0\x80"},
        {0x20AC, "\xE2\x82\xAC"},
        {0xFFFF, "\xEF\xBF\xBF"},  // the last of three bytes
        {0x10000, "\xF0\x90\x80\x80"},
        {0x1F3B5, "\xF0\x9F\x8E\xB5"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    for (const auto& [code, bytes] : cases) {
        std::string out = "x";
        AppendUtf8(out, code);
        EXPECT_EQ(out, "x" + bytes) << std::hex << code;
        EXPECT_TRUE(IsValidUtf8(out)) << std::hex << code;
    }
}

TEST(TextEncoding, EveryByteHasItsCharacter) {
    // Latin-1 below 0x80 and from 0xA0 on; the table between.
    for (unsigned byte = 0; byte < 256; ++byte) {
        const unsigned code = Cp1252CodePoint(static_cast<unsigned char>(byte));
        if (byte < 0x80 || byte >= 0xA0) {
            EXPECT_EQ(code, byte);
        } else {
            EXPECT_GE(code, 0x80u) << byte;
        }
    }
    EXPECT_EQ(Cp1252CodePoint(0x80), 0x20ACu);
    EXPECT_EQ(Cp1252CodePoint(0x8A), 0x0160u);
    EXPECT_EQ(Cp1252CodePoint(0x96), 0x2013u);
    EXPECT_EQ(Cp1252CodePoint(0x9F), 0x0178u);
}

}  // namespace
