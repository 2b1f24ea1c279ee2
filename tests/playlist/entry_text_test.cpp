/*
 * Checks the pure text functions behind a playlist row: a length in seconds becomes minutes and
 * seconds, a tag block or module name becomes a UTF-8 title, and both go into the numbered row
 * text. Most tests walk a table of inputs and expected texts. One text links the functions: a
 * negative length is stored as "0:-1", and the row shows that as "-:--".
 */
#include "playlist/entry_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LengthText, MinutesAndTwoDigitSecondsCutTowardZero) {
    // Fractions are dropped, not rounded: 59.9 stays "0:59". A value below zero, even -0.25, gives
    // the fixed text "0:-1" and not a negative time.
    const std::pair<double, const char*> cases[] = {
        {0, "0:00"},     {7, "0:07"},     {59.9, "0:59"},    {60, "1:00"},    {185.4, "3:05"},
        {600, "10:00"},  {760, "12:40"},  {5999.9, "99:59"}, {6000, "10:00"}, {-1, "0:-1"},
        {0.999, "0:00"}, {-0.25, "0:-1"}, {-61, "0:-1"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(LengthTextForSeconds(seconds), text) << seconds;
    }
}

TEST(LengthText, ANumberThatIsNoNumberReadsAsZero) {
    // Converting NaN or infinity to an integer is undefined in C++, so these values have to be
    // caught before the cut to whole seconds.
    EXPECT_EQ(LengthTextForSeconds(std::numeric_limits<double>::quiet_NaN()), "0:00");
    EXPECT_EQ(LengthTextForSeconds(std::numeric_limits<double>::infinity()), "0:00");
}

TEST(TagTitle, Id3TakesThirtyCharactersAfterTheMarkWithoutOuterSpaces) {
    // The thirty digits fill the title field exactly, so "Artist" starts right behind it and must
    // not leak into the title.
    const std::string full = "TAG" + std::string("123456789012345678901234567890") + "Artist";
    const std::pair<std::string, const char*> cases[] = {
        {std::string("TAG  Song  ") + std::string(22, ' ') + "Artist", "Song"},
        {std::string("TAG") + std::string(30, ' '), ""},
        {full, "123456789012345678901234567890"},
        {"TAG", ""},
        {"", ""},
        {"TAGIn  Between", "In  Between"},
    };
    for (const auto& [tag, title] : cases) {
        EXPECT_EQ(TitleFromTag(tag.c_str(), TagKind::Id3), title) << tag;
    }
    // The block's title field padded with zero bytes ends at the first one.
    const char padded[] = "TAGZolva\0\0\0\0\0\0Artist";
    EXPECT_EQ(TitleFromTag(padded, TagKind::Id3), "Zolva");
    EXPECT_EQ(TitleFromTag(nullptr, TagKind::Id3), "");
}

TEST(TagTitle, TextThatIsNotUtf8IsLatinOne) {
    // ID3v1 is ISO-8859-1: its 30 bytes are 30 characters, cut before they are decoded.
    std::string accents;
    for (int i = 0; i < 19; ++i) {
        accents += "\xC3\xA9";
    }
    // "Café Crème " is 11 bytes in Latin-1 and the 19 accents make it 30. In UTF-8 the same title
    // takes 51 bytes, so a cut made after decoding would lose characters.
    const std::string latin = "TAGCaf\xE9 Cr\xE8me " + std::string(19, '\xE9') + "Artist";
    EXPECT_EQ(TitleFromTag(latin.c_str(), TagKind::Id3), "Caf\xC3\xA9 Cr\xC3\xA8me " + accents);
    // Bytes that already form valid UTF-8 are passed through and not decoded a second time.
    EXPECT_EQ(TitleFromTag("TAGZolva \xE2\x99\xAA Song", TagKind::Id3), "Zolva \xE2\x99\xAA Song");
    // Byte 0x96 becomes an en dash, as in Windows-1252; strict ISO-8859-1 has a control character
    // there. The outer spaces stay because this is a module name.
    EXPECT_EQ(TitleFromTag(" Ol\xE9 \x96 ", TagKind::MusicName), " Ol\xC3\xA9 \xE2\x80\x93 ");
}

TEST(TagTitle, ModuleNameIsTakenUnchanged) {
    EXPECT_EQ(TitleFromTag("  My  Song  ", TagKind::MusicName), "  My  Song  ");
    EXPECT_EQ(TitleFromTag("    ", TagKind::MusicName), "    ");
    EXPECT_EQ(TitleFromTag(nullptr, TagKind::MusicName), "");
}

TEST(TagTitle, BlankMeansOnlySpaces) {
    EXPECT_TRUE(IsBlankText(""));
    EXPECT_TRUE(IsBlankText("    "));
    EXPECT_FALSE(IsBlankText(" a "));
    EXPECT_FALSE(IsBlankText("\t"));
}

TEST(RowText, NumberPaddedToTheDigitsOfTheCount) {
    const PlaylistEntry song{"D:\\x\\song.mp3", "Song Title", "3:05"};
    const PlaylistEntry untitled{"./music/track01.mp3", "", "0:07"};
    struct {
        int number, count;
        // A reference member may bind to the entries written inline below: brace initialization of
        // an aggregate extends their lifetime to that of the array.
        const PlaylistEntry& entry;
        const char* text;
    } cases[] = {
        {3, 12, song, "03 Song Title [3:05]"},
        {7, 9, song, "7 Song Title [3:05]"},
        {42, 150, {"a", "Song Title", "12:40"}, "042 Song Title [12:40]"},
        {10, 10, song, "10 Song Title [3:05]"},
        {1, 10, untitled, "01 track01.mp3 [0:07]"},
        {1, 1, {"C:\\m\\x.xm", "", ""}, "1 x.xm []"},
        {1, 1, {"/m/Ol\xE9.xm", "", ""}, "1 Ol\xC3\xA9.xm []"},
        {2, 12, {"/tmp/pipe.mp3", "pipe.mp3", "0:-1"}, "02 pipe.mp3 [-:--]"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RowText(c.number, c.count, c.entry), c.text);
    }
}

// An unknown length is shown as a time without digits; every measured one as it is, 0:00 too.
TEST(ShownLength, UnknownLengthShowsTheMarkAndOthersThemselves) {
    const std::pair<std::string, const char*> cases[] = {
        {"0:-1", "-:--"},   {"0:00", "0:00"},   {"3:05", "3:05"},
        {"99:59", "99:59"}, {"10:-1", "10:-1"}, {"", ""},
    };
    // The whole text must match the mark, so "10:-1" is left as it is.
    for (const auto& [length, shown] : cases) {
        EXPECT_EQ(ShownLength(length), shown) << length;
    }
    EXPECT_EQ(ShownLength(LengthTextForSeconds(-1)), "-:--");
}

}  // namespace
