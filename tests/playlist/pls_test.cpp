#include "playlist/pls.h"

#include <gtest/gtest.h>

#include "playlist/playlist.h"

namespace {

TEST(Pls, HighestFileNumberCountsOnlyKeysThatCanBeRead) {
    const std::pair<const char*, int> cases[] = {
        {"[playlist]\nnumberofentries=2147483647\nFile1=a\nfile3=b\nTitle9=x", 3},
        {"[playlist]\nfile01=a\nfile0=b\nfilex=c\nfile2b=d\nfile=e", 0},
        {"[playlist]\nFILE12=a\n[other]\nfile99=b", 12},
        {"[playlist]\nfile99999999999=a", 2147483647},
        {"file5=above\n[playlist]\n", 0},
    };
    for (const auto& [text, highest] : cases) {
        KeyValueFile file;
        ParseKeyValueText(file, text);
        KeyValueGroup(file, "playlist");
        EXPECT_EQ(HighestFileNumber(file), highest) << text;
    }
}

TEST(Pls, OnlyDotRelativePathsAreMadeAbsoluteForSaving) {
    const std::pair<const char*, const char*> cases[] = {
        {".\\music\\a.mp3", "/opt/zolva/music\\a.mp3"},
        {"./music/a.mp3", "/opt/zolva/music/a.mp3"},
        {"../a.mp3", "../a.mp3"},
        {"/home/u/a.mp3", "/home/u/a.mp3"},
        {".", "."},
        {"music/a.mp3", "music/a.mp3"},
    };
    for (const auto& [path, saved] : cases) {
        EXPECT_EQ(PathForSave(path, "/opt/zolva/"), saved) << path;
    }
}

TEST(Pls, ReplaceQuestionNamesTheFilePart) {
    EXPECT_EQ(ReplaceQuestion("D:\\Lists\\zolva.pls"),
              "File \"zolva.pls\" already exist.\r\nReplace this file?");
    EXPECT_EQ(ReplaceQuestion("/home/u/my list"),
              "File \"my list\" already exist.\r\nReplace this file?");
}

class PlsWrite : public ::testing::Test {
  protected:
    void SetUp() override { Clear(thePlaylist); }
    void TearDown() override { Clear(thePlaylist); }
    static void Add(const std::string& file, const std::string& title, const std::string& length) {
        ToLast(thePlaylist);
        Insert(thePlaylist) = {file, title, length};
    }
};

TEST_F(PlsWrite, ANewFileHoldsTheGroupAndThreeKeysPerEntry) {
    Add("D:\\Music\\First.mp3", "First Song", "3:05");
    Add("./music/Second.ogg", "Second.ogg", "12:40");
    ToRow(thePlaylist, 0);
    KeyValueFile file;
    WritePlsEntries(file, "/opt/z/");
    EXPECT_EQ(KeyValueText(file),
              "[playlist]\r\nnumberofentries = 2\r\nfile1 = D:\\Music\\First.mp3\r\n"
              "title1 = First Song\r\nlength1 = 3:05\r\nfile2 = /opt/z/music/Second.ogg\r\n"
              "title2 = Second.ogg\r\nlength2 = 12:40\r\n");
    EXPECT_EQ(Index(thePlaylist), 1);  // the walk ends on the last entry
}

TEST_F(PlsWrite, AnEmptyPlaylistIsTheHeaderAndACountOfZero) {
    KeyValueFile file;
    WritePlsEntries(file, "/");
    EXPECT_EQ(KeyValueText(file), "[playlist]\r\nnumberofentries = 0\r\n");
}

TEST_F(PlsWrite, SavingThreeOverFiveReplacesKeysInPlaceAndKeepsTheRest) {
    std::string old = "; made by hand\r\n[Other]\r\nx=1\r\n[Playlist]\r\nNumberOfEntries=5\r\n";
    for (int i = 1; i <= 5; ++i) {
        const std::string n = std::to_string(i);
        old += "File" + n + "=old" + n + "\r\nTitle" + n + "=t" + n + "\r\nLength" + n + "=0:0" +
               n + "\r\n";
    }
    for (int i = 1; i <= 3; ++i) {
        Add("new" + std::to_string(i), "n", "1:00");
    }
    KeyValueFile file;
    ParseKeyValueText(file, old);
    WritePlsEntries(file, "/");
    KeyValueGroup(file, "playlist");
    EXPECT_EQ(KeyValueReadNumber(file, "numberofentries", -1), 3);
    EXPECT_EQ(KeyValueReadText(file, "file3", ""), "new3");
    EXPECT_EQ(KeyValueReadText(file, "file4", ""), "old4");
    EXPECT_EQ(KeyValueReadText(file, "length5", ""), "0:05");
    const std::string text = KeyValueText(file);
    EXPECT_EQ(
        text.find("; made by hand\r\n[Other]\r\nx = 1\r\n[Playlist]\r\nnumberofentries = 3\r\n"
                  "file1 = new1\r\ntitle1 = n\r\nlength1 = 1:00\r\n"),
        0u);
    EXPECT_NE(text.find("length3 = 1:00\r\nFile4 = old4\r\n"), std::string::npos);
}

}  // namespace
