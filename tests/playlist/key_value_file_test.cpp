/*
 * Takes the key and value text format from parsing through edits to the rewritten text. Parsed
 * yields nodes in the order of their lines. KeyValueGroup selects a group, and the reads and
 * writes after it act on that selection; with no selection made, the keys above the first header
 * are used. KeyValueText gives the normalised text, which several tests parse again to show that a
 * second pass changes nothing.
 */
#include "playlist/key_value_file.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

KeyValueFile Parsed(std::string_view text) {
    KeyValueFile file;
    ParseKeyValueText(file, text);
    return file;
}

TEST(KeyValueFile, ParsesEveryLineFormAndDropsBlankLines) {
    // Blanks around a key's name and before its value are dropped, but those after the value are
    // kept, so File1 ends in two spaces. A line is split at its first "=", which makes "k=v=w" the
    // key k with the value "v=w". A header needs no closing bracket, and text after the bracket is
    // lost.
    const KeyValueFile file = Parsed(
        "top=1\r\n\r\n  \t; a comment\r;x\n[Playlist] trailing\n\n\n"
        "\tFile1 \t=  \tD:\\a b.mp3  \r\nlonely key\r\n[x\nk=v=w\n=empty key");
    using K = KeyValueNode::Kind;
    const std::vector<std::tuple<K, std::string, std::string>> expected = {
        {K::key, "top", "1"},
        {K::comment, "a comment", ""},
        {K::comment, "x", ""},
        {K::group, "Playlist", ""},
        {K::key, "File1", "D:\\a b.mp3  "},
        {K::key, "lonely key", ""},
        {K::group, "x", ""},
        {K::key, "k", "v=w"},
        {K::key, "", "empty key"},
    };
    // The loop below indexes the nodes by the expected count, so a wrong size has to stop the test
    // here.
    ASSERT_EQ(file.nodes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(file.nodes[i].kind, std::get<0>(expected[i])) << i;
        EXPECT_EQ(file.nodes[i].name, std::get<1>(expected[i])) << i;
        EXPECT_EQ(file.nodes[i].value, std::get<2>(expected[i])) << i;
    }
    EXPECT_FALSE(file.utf8);
}

TEST(KeyValueFile, LooksUpKeysOfTheSelectedGroupIgnoringLetterCase) {
    KeyValueFile file = Parsed(
        "NumberOfEntries=9\n[other]\nnumberofentries=7\n[PlayList]\n; numberofentries=5\n"
        "NUMBEROFENTRIES =  2 \nTitle1= Song  Name \nnumberofentries=4\n[playlist]\nextra=1");
    EXPECT_TRUE(KeyValueGroup(file, "playlist"));
    // The first matching key wins: the commented 5 is no key, the 2 is read, and the later 4 is
    // shadowed.
    EXPECT_EQ(KeyValueReadNumber(file, "numberofentries", 0), 2);
    EXPECT_EQ(KeyValueReadText(file, "title1", "-"), "Song  Name");
    EXPECT_EQ(KeyValueReadText(file, "extra", "none"), "none");  // the second header is not used
    // The empty name stands for the keys above the first header.
    EXPECT_TRUE(KeyValueGroup(file, ""));
    EXPECT_EQ(KeyValueReadNumber(file, "numberofentries", 0), 9);
    EXPECT_FALSE(KeyValueGroup(file, "missing"));
    // A failed selection does not fall back to the group selected before it: the 9 at the top is
    // no longer seen and the default is returned.
    EXPECT_EQ(KeyValueReadNumber(file, "numberofentries", -5), -5);
    EXPECT_EQ(KeyValueReadText(file, "numberofentries", "dflt"), "dflt");
    EXPECT_TRUE(KeyValueKeys(file).empty());
}

TEST(KeyValueFile, ReadsNumbersLikeADecimalPrefix) {
    // The default of 77 is for a missing key only. A key that is there but has no leading number
    // reads as 0, and a number outside the range of int is clamped to its nearer end.
    const std::pair<const char*, int> cases[] = {
        {"12", 12},
        {"  12abc", 12},
        {"-3", -3},
        {"+4", 4},
        {"abc", 0},
        {"", 0},
        {"1 2", 1},
        {"2147483647", INT_MAX},
        {"99999999999999", INT_MAX},
        {"-99999999999999", INT_MIN},
    };
    for (const auto& [value, number] : cases) {
        KeyValueFile file = Parsed(std::string("n=") + value);
        EXPECT_EQ(KeyValueReadNumber(file, "N", 77), number) << value;
    }
}

TEST(KeyValueFile, WritesReplaceInPlaceAddToTheGroupOrCreateIt) {
    KeyValueFile file = Parsed("[a]\nKey=1\n[b]\nk=2\n");
    KeyValueGroup(file, "A");
    KeyValueWriteText(file, "KEY", "one");  // replaces, taking the new spelling
    KeyValueWriteText(file, "new", "n");    // goes to the end of [a], before [b]
    // Selecting a group that does not exist still decides where the next write goes; the header is
    // made by that write.
    KeyValueGroup(file, "c");
    KeyValueWriteText(file, "z", "last");  // creates [c] at the end
    KeyValueGroup(file, "");
    KeyValueWriteText(file, "top", "t");  // above the first header
    EXPECT_TRUE(file.changed);
    EXPECT_EQ(KeyValueText(file),
              "top = t\r\n[a]\r\nKEY = one\r\nnew = n\r\n[b]\r\nk = 2\r\n[c]\r\nz = last\r\n");
}

TEST(KeyValueFile, ManyWritesAtOnceActAsEachInTurn) {
    KeyValueFile file = Parsed("[a]\nKey=1\nkey=shadowed\nold=o\n[b]\nk=2\n");
    KeyValueGroup(file, "a");
    // KEY and key both land on the first Key line, which ends as "key = last" while the shadowed
    // line below it stays. "New" finds the line that "new" added a moment before, so it replaces
    // n1 with n2 and keeps its place ahead of second.
    const std::vector<KeyValueWrite> writes = {
        {"new", "n1"}, {"KEY", "one"}, {"second", "s"}, {"New", "n2"}, {"key", "last"}};
    KeyValueWriteTexts(file, writes);
    EXPECT_EQ(KeyValueText(file),
              "[a]\r\nkey = last\r\nkey = shadowed\r\nold = o\r\nNew = n2\r\nsecond = s\r\n"
              "[b]\r\nk = 2\r\n");
    KeyValueGroup(file, "c");
    // The same has to hold in a group that the batch itself creates: X replaces x in place, ahead
    // of y.
    KeyValueWriteTexts(file, std::vector<KeyValueWrite>{{"x", "1"}, {"y", "2"}, {"X", "3"}});
    EXPECT_EQ(KeyValueText(file).substr(KeyValueText(file).find("[c]")),
              "[c]\r\nX = 3\r\ny = 2\r\n");
}

TEST(KeyValueFile, ALineBreakInAWrittenValueCannotMakeMoreLines) {
    KeyValueFile file = Parsed("[a]\nk=1\n");
    KeyValueGroup(file, "a");
    // Each break becomes one space, the pair \r\n counting as a single break. Kept as they are,
    // they would make "[b]" a header on the next read.
    KeyValueWriteText(file, "k", "x\r\n[b]\rother=2\nthird");
    KeyValueWriteText(file, "new\nkey", "v");
    EXPECT_EQ(KeyValueText(file), "[a]\r\nk = x [b] other=2 third\r\nnew key = v\r\n");
    KeyValueFile again = Parsed(KeyValueText(file));
    EXPECT_FALSE(KeyValueGroup(again, "b"));
    KeyValueGroup(again, "a");
    EXPECT_EQ(KeyValueReadText(again, "k", ""), "x [b] other=2 third");
}

TEST(KeyValueFile, RewriteNormalisesLinesAndKeepsEverythingElse) {
    KeyValueFile file = Parsed(
        "\xEF\xBB\xBF;x\r\n\r\n[Other]\r\nVersion=2\r\n\r\n;  spaced\r\n[playlist]\r\n"
        "NumberOfEntries=1\r\nFile1=\xC3\xBC.mp3\r\n[Last]\r\nq\r\n");
    EXPECT_TRUE(file.utf8);
    KeyValueGroup(file, "playlist");
    EXPECT_EQ(KeyValueReadText(file, "file1", ""), "\xC3\xBC.mp3");  // UTF-8 kept as it is
    KeyValueWriteText(file, "numberofentries", "2");
    KeyValueWriteText(file, "file2", "\xE2\x99\xAA.ogg");
    // The mark gets a line of its own, blank lines go, a comment gets a space after its semicolon
    // if it had none, and a key without a value is written as "q = ".
    EXPECT_EQ(KeyValueText(file),
              "\xEF\xBB\xBF\r\n; x\r\n[Other]\r\nVersion = 2\r\n;  spaced\r\n[playlist]\r\n"
              "numberofentries = 2\r\nFile1 = \xC3\xBC.mp3\r\nfile2 = \xE2\x99\xAA.ogg\r\n"
              "[Last]\r\nq = \r\n");
    // What is written reads back the same.
    KeyValueFile again = Parsed(KeyValueText(file));
    KeyValueGroup(again, "PLAYLIST");
    EXPECT_EQ(KeyValueReadText(again, "FILE2", ""), "\xE2\x99\xAA.ogg");
    EXPECT_EQ(KeyValueText(again), KeyValueText(file));
}

TEST(KeyValueFile, TheMarkNeedsAllThreeBytes) {
    EXPECT_FALSE(Parsed("\xEF\xBB").utf8);
    EXPECT_TRUE(Parsed("\xEF\xBB\xBF").utf8);
    EXPECT_TRUE(Parsed("\xEF\xBB\xBF").nodes.empty());
    EXPECT_FALSE(Parsed("x\xEF\xBB\xBF").utf8);
}

TEST(KeyValueFile, WhatIsWrittenReadsBackAsTheSameNodes) {
    // The mark bytes that begin a key line later in the file are no mark: a rewrite that puts
    // that line first must not turn them into one (the playlist group would read back empty).
    const char* cases[] = {
        "\r\xEF\xBB\xBF[playlist]\nnumberofentries=1\nfile1=/m/a.mp3\n[playlist]\nfile1=x",
        " \t\xEF\xBB\xBFkey=1",
        "\xEF\xBB\xBF\xEF\xBB\xBFkey=1\n",
        "\xEF\xBB\xBF;c\n[g\n;\n k \t= \t v \t\n=\nx",
    };
    for (const char* text : cases) {
        // Nodes are compared with the first parse, as the first rewrite may change the spacing of
        // the text. Only the rewritten text has to stay the same when it is parsed and written
        // again.
        const KeyValueFile file = Parsed(text);
        const KeyValueFile again = Parsed(KeyValueText(file));
        EXPECT_EQ(again.utf8, file.utf8) << text;
        ASSERT_EQ(again.nodes.size(), file.nodes.size()) << text;
        for (size_t i = 0; i < file.nodes.size(); ++i) {
            EXPECT_EQ(again.nodes[i].kind, file.nodes[i].kind) << text << i;
            EXPECT_EQ(again.nodes[i].name, file.nodes[i].name) << text << i;
            EXPECT_EQ(again.nodes[i].value, file.nodes[i].value) << text << i;
        }
        EXPECT_EQ(KeyValueText(again), KeyValueText(file)) << text;
    }
}

}  // namespace
