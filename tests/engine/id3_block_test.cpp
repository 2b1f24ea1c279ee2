/*
 * Checks the cutting of UTF-8 text to a byte limit without splitting a character, and the building
 * of a 128-byte ID3v1 block from four text fields. The block cases read each field back at its
 * fixed offset, and cover a title too long for its field as well as one that leaves room.
 */
#include "engine/id3_block.h"

#include <gtest/gtest.h>

namespace {

using engine::BuildId3Block;
using engine::CutUtf8;

TEST(Id3Block, CutUtf8EndsOnACharacterBoundary) {
    struct Case {
        const char* text;
        size_t max;
        const char* cut;
    };
    const Case cases[] = {
        {"short", 30, "short"},
        {"abcdef", 3, "abc"},
        {"ab\xC3\xA9", 3, "ab"},  // é would be split
        {"ab\xC3\xA9", 4, "ab\xC3\xA9"},
        {"a\xE2\x99\xAA", 2, "a"},  // ♪ split after its first byte
        {"a\xE2\x99\xAA", 3, "a"},  // ... and after its second
        {"a\xF0\x9F\x8E\xB5z", 5, "a\xF0\x9F\x8E\xB5"},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CutUtf8(c.text, c.max), c.cut) << c.text << " " << c.max;
    }
}

TEST(Id3Block, BuiltBlockHasTheFieldsOfAnId3v1Block) {
    std::string block = BuildId3Block(
        {"A title that is longer than thirty bytes", "Artist", "Album", "2024-05-06"});
    ASSERT_EQ(block.size(), 128u);
    EXPECT_EQ(block.substr(0, 3), "TAG");
    EXPECT_EQ(block.substr(3, 30), "A title that is longer than th");
    // The explicit length keeps the zero byte in the expected text, so the byte after the name is
    // compared too.
    EXPECT_EQ(block.substr(33, 7), std::string("Artist\0", 7));
    EXPECT_EQ(block.substr(63, 6), std::string("Album\0", 6));
    EXPECT_EQ(block.substr(93, 4), "2024");
    EXPECT_EQ(block.substr(97, 30), std::string(30, '\0'));
    // A last byte of 255 means that no genre is set.
    EXPECT_EQ(static_cast<unsigned char>(block[127]), 255);
    EXPECT_EQ(BuildId3Block({"", "Artist only", "", ""}), "") << "no title, no block";
}

TEST(Id3Block, ShortTitleIsPaddedWithZeroBytes) {
    std::string block = BuildId3Block({"Zolva \xE2\x99\xAA Song", "", "", ""});
    // The title takes 5 + 1 + 3 + 1 + 4 = 14 bytes, the note sign counting as three, which leaves
    // 16 zero bytes in the 30-byte field.
    EXPECT_EQ(block.substr(3, 30), std::string("Zolva \xE2\x99\xAA Song") + std::string(16, '\0'));
}

}  // namespace
