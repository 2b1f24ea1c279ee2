/*
 * Checks reading and writing of .pls playlists on top of the key-value file code. Reading selects
 * the [playlist] group and collects the numbered file and title keys; writing turns the global
 * playlist into such keys, in a new file or over an existing one. Paths are made absolute on
 * saving, in a form that survives being read back as one line. The writer tests share thePlaylist,
 * so their fixture empties it around each test.
 */
#include "playlist/pls.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "playlist/playlist.h"

namespace {

TEST(Pls, ListingsTakeTheFileKeysPresentUpToTheCount) {
    using L = std::vector<std::tuple<int, std::string, std::string>>;
    // A listing needs a file key: Title9 alone gives none. Key names match in either case, but the
    // number must be plain digits from 1 up without a leading zero, so file01 and file0 are
    // skipped. 2147483647 is the largest 32-bit int; the next number up is dropped rather than
    // wrapped. Results come in ascending number, whatever the order of the lines.
    const std::tuple<const char*, int, L> cases[] = {
        {"[playlist]\nFile1=a\nfile3=b\nTitle9=x\nTITLE3= T ",
         2147483647,
         {{1, "a", ""}, {3, "b", "T"}}},
        {"[playlist]\nfile01=a\nfile0=b\nfilex=c\nfile2b=d\nfile=e\nfile-1=f\nfile+1=g", 9, {}},
        {"[playlist]\nFILE12=a\n[other]\nfile99=b", 99, {{12, "a", ""}}},
        {"[playlist]\nfile2147483647=a\nfile2147483648=b\nfile99999999999=c",
         2147483647,
         {{2147483647, "a", ""}}},
        {"file5=above\n[playlist]\n", 9, {}},
        // Numbers above the count are not read; the first key of a number counts.
        {"[playlist]\nfile3=c\ntitle2=t2\nfile2=b\nfile2=again\ntitle2=not\nfile1=a",
         2,
         {{1, "a", ""}, {2, "b", "t2"}}},
        {"[playlist]\nfile1=a", 0, {}},
        {"[playlist]\nfile1=a", -5, {}},
    };
    for (const auto& [text, count, expected] : cases) {
        KeyValueFile file;
        ParseKeyValueText(file, text);
        // The group has to be selected before the listings are read; keys above the header or in
        // another group do not count.
        KeyValueGroup(file, "playlist");
        L listed;
        for (const PlsListing& listing : PlsListings(file, count)) {
            listed.emplace_back(listing.number, listing.file, listing.title);
        }
        EXPECT_EQ(listed, expected) << text;
    }
}

TEST(Pls, PathsAreSavedAbsoluteAndSoThatTheirLineGivesThemBack) {
    namespace fs = std::filesystem;
    // The process id keeps test programs running at the same time out of each other's folder.
    const fs::path folder =
        fs::path(::testing::TempDir()) / ("zolva_pls_save_" + std::to_string(getpid()));
    fs::create_directories(folder / "music");
    std::ofstream(folder / "music" / "a.mp3") << "x";
    const fs::path old = fs::current_path();
    // The plain relative cases depend on the current folder: "music/a.mp3" becomes absolute
    // because that file exists from here, while "missing.mp3" is kept as given. A leading "./" is
    // replaced by the folder whether or not the file exists.
    fs::current_path(folder);
    const std::string here = folder.string() + "/";
    // The file URL form appears just where a plain line would lose something. "./ dot.mp3" needs
    // none, since its blank ends up inside the line once the folder is put in front, but the blank
    // ending "./dot.mp3 " would be trimmed and is written as %20.
    const std::pair<std::string, std::string> cases[] = {
        {".\\music\\a.mp3", here + "music\\a.mp3"},
        {"./music/a.mp3", here + "music/a.mp3"},
        {"./missing.mp3", here + "missing.mp3"},
        {"music/a.mp3", here + "music/a.mp3"},  // relative, and names a file from here
        {"missing.mp3", "missing.mp3"},
        {"../a.mp3", "../a.mp3"},
        {"/home/u/a.mp3", "/home/u/a.mp3"},
        {"D:\\Music\\First.mp3", "D:\\Music\\First.mp3"},
        {"/x/100%.mp3", "/x/100%.mp3"},
        {"/x/file:y.mp3", "/x/file:y.mp3"},
        // A line cannot hold a line break, and the reader trims blanks at both ends.
        {"/x/a\nb.mp3", "file:///x/a%0Ab.mp3"},
        {"/x/a\r\nb.mp3", "file:///x/a%0D%0Ab.mp3"},
        {"/x/trail.mp3\t", "file:///x/trail.mp3%09"},
        {" lead.mp3", "file://" + here + "%20lead.mp3"},
        {"./ dot.mp3", here + " dot.mp3"},
        {"./dot.mp3 ", "file://" + here + "dot.mp3%20"},
    };
    for (const auto& [path, saved] : cases) {
        EXPECT_EQ(PathForSave(path, here), saved) << path;
    }
    // The current folder belongs to the whole process, so it is put back for later tests, and
    // before the folder is removed. The loop uses EXPECT, not ASSERT, so a failed case still gets
    // here.
    fs::current_path(old);
    fs::remove_all(folder);
}

TEST(Pls, ReplaceQuestionNamesTheFilePart) {
    // Both separators end the folder part, whichever system the path came from.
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
        // Moving to the last entry first makes the insertion an append, so entries are saved in
        // the order of the calls.
        ToLast(thePlaylist);
        Insert(thePlaylist) = {file, title, length};
    }
};

TEST_F(PlsWrite, ANewFileHoldsTheGroupAndThreeKeysPerEntry) {
    Add("D:\\Music\\First.mp3", "First Song", "3:05");
    Add("./music/Second.ogg", "Second.ogg", "12:40");
    // Adding leaves the cursor at the end, so it is moved to the first row; a writer that walked
    // the list with the cursor would then be noticed below.
    ToRow(thePlaylist, 0);
    KeyValueFile file;
    WritePlsEntries(file, "/opt/z/");
    EXPECT_EQ(KeyValueText(file),
              "[playlist]\r\nnumberofentries = 2\r\nfile1 = D:\\Music\\First.mp3\r\n"
              "title1 = First Song\r\nlength1 = 3:05\r\nfile2 = /opt/z/music/Second.ogg\r\n"
              "title2 = Second.ogg\r\nlength2 = 12:40\r\n");
    EXPECT_EQ(Index(thePlaylist), 0);  // the writer reads the entries; the cursor stays
}

TEST_F(PlsWrite, AnEmptyPlaylistIsTheHeaderAndACountOfZero) {
    KeyValueFile file;
    WritePlsEntries(file, "/");
    EXPECT_EQ(KeyValueText(file), "[playlist]\r\nnumberofentries = 0\r\n");
}

TEST_F(PlsWrite, SavingThreeOverFiveReplacesKeysInPlaceAndKeepsTheRest) {
    // The old file spells its group and keys with capitals and has a comment and a foreign group,
    // so the test sees both the matching without regard to case and what is left alone.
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
    // The default of -1 tells a missing key apart from a count that was written.
    EXPECT_EQ(KeyValueReadNumber(file, "numberofentries", -1), 3);
    EXPECT_EQ(KeyValueReadText(file, "file3", ""), "new3");
    // Entries 4 and 5 stay in the file as leftovers. The new count of 3 keeps them from being
    // listed, as a reader takes no number above the count.
    EXPECT_EQ(KeyValueReadText(file, "file4", ""), "old4");
    EXPECT_EQ(KeyValueReadText(file, "length5", ""), "0:05");
    const std::string text = KeyValueText(file);
    // Finding the text at position 0 means the file starts with it. Replaced keys take the
    // writer's lower-case names, the group header keeps its spelling, and x=1 comes out with
    // blanks around the sign.
    EXPECT_EQ(
        text.find("; made by hand\r\n[Other]\r\nx = 1\r\n[Playlist]\r\nnumberofentries = 3\r\n"
                  "file1 = new1\r\ntitle1 = n\r\nlength1 = 1:00\r\n"),
        0u);
    // The third entry's last key is followed directly by the old File4, so the new values took the
    // old lines' places and were not added at the end.
    EXPECT_NE(text.find("length3 = 1:00\r\nFile4 = old4\r\n"), std::string::npos);
}

}  // namespace
