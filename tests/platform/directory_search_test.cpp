/*
 * Checks wildcard matching on plain strings first, then folder searches against real files on
 * disk. The fixture builds the same set of files, folders and links for each test that uses it,
 * and its Names helper turns a pattern into the list of names found, in the order FindFiles gave
 * them. That order is left alone, so comparing lists also checks the sorting. The last test moves
 * the whole process into the fixture's folder for a moment and has to move it back.
 */
#include "platform/directory_search.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/platform/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(DirectorySearch, WildcardMatching) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    // Letters compare case for case, so "*.mp3" refuses "one.MP3". A final ".*" may also stand for
    // no extension at all: "song.*" takes "song", but refuses "songs", where the text after "song"
    // does not begin with a dot.
    const std::vector<Case> cases = {
        {"*", "anything.mp3", true},
        {"*", ".", true},
        {"*.*", "one.MP3", true},
        {"*.*", "mp3", true},  // no dot: still every name
        {"*.*", "", true},
        {"*.mp3", "one.mp3", true},
        {"*.mp3", "one.MP3", false},
        {"*.mp3", "one.mp3x", false},
        {"*.mp3", "mp3", false},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"a?c", "abbc", false},
        {"a*c", "ac", true},
        {"a*c", "abxbc", true},
        {"a*c", "abcd", false},
        {"*a*b*", "xxaxxbxx", true},
        {"*a*b*", "xxbxxaxx", false},
        {"song.*", "song", true},
        {"song.*", "song.ogg", true},
        {"song.*", "songs", false},
        {"exact.txt", "exact.txt", true},
        {"exact.txt", "Exact.txt", false},
        {"?", "", false},
        {"", "", true},
        {"**?*", "x", true},
        {"*.x?", "a.b.xy", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MatchesWildcard(c.pattern, c.name), c.matches)
            << "\"" << c.pattern << "\" against \"" << c.name << "\"";
    }
}

// A wildcard that backtracks a lot on a long name still answers: a matcher that tried every way
// of placing the stars would not finish within the test's time limit.
TEST(DirectorySearch, ABacktrackingPatternOnALongNameAnswers) {
    const std::string name(20000, 'a');
    // The name holds no b, so the answer is no only once no placing of the stars is left. The
    // second pattern ends in a, which the last letter of the name satisfies.
    EXPECT_FALSE(MatchesWildcard("*a*a*a*a*a*a*a*a*a*b", name));
    EXPECT_TRUE(MatchesWildcard("*a*a*a*a*a*a*a*a*a*a", name));
}

class DirectorySearchFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        // The folder of the program's "Add Folder" case, a link, and a file of known size.
        for (const char* name : {"one.MP3", "two.xm", "three.it", "four.txt", "mp3"}) {
            // The unnamed stream is destroyed at the end of the statement, which flushes and
            // closes the file before a search can look at its size.
            std::ofstream(folder.path / name) << "x";
        }
        std::ofstream(folder.path / "big.wav") << std::string(1001, 'w');
        fs::create_directory(folder.path / "five");
        fs::create_directory(folder.path / "sub.mp3");
        // A relative target is resolved from the folder the link lies in, not from the current
        // folder, so this link reaches the two.xm beside it.
        fs::create_symlink("two.xm", folder.path / "link.xm");
        fs::create_symlink("nowhere", folder.path / "broken.xm");
    }

    // Returns bare file names without sorting them here, so a wrong order from FindFiles shows up
    // as a failure in the caller.
    std::vector<std::string> Names(const std::string& pattern) {
        std::vector<std::string> names;
        for (const FindData& found : FindFiles(folder.path.string() + "/" + pattern)) {
            names.push_back(found.fileName);
        }
        return names;
    }

    TemporaryFolder folder;
};

TEST_F(DirectorySearchFolder, ListsMatchingEntriesSortedByName) {
    using Names_ = std::vector<std::string>;
    EXPECT_EQ(Names("*.*"), (Names_{".", "..", "big.wav", "broken.xm", "five", "four.txt",
                                    "link.xm", "mp3", "one.MP3", "sub.mp3", "three.it", "two.xm"}));
    // A link is matched by its own name, so one whose target does not exist is still listed.
    EXPECT_EQ(Names("*.xm"), (Names_{"broken.xm", "link.xm", "two.xm"}));
    EXPECT_EQ(Names("t*"), (Names_{"three.it", "two.xm"}));
    // Three characters of any kind and then an optional extension: "mp3" qualifies without a dot,
    // while "five" fails because its fourth character is not one.
    EXPECT_EQ(Names("???.*"), (Names_{"big.wav", "mp3", "one.MP3", "sub.mp3", "two.xm"}));
    EXPECT_EQ(Names("*.MP3"), (Names_{"one.MP3"}));
    EXPECT_TRUE(Names("*.flac").empty());
}

TEST_F(DirectorySearchFolder, ReportsSizesAndFolders) {
    struct Expected {
        const char* name;
        std::uint64_t size;
        bool isFolder;
    };
    const std::vector<FindData> found = FindFiles(folder.path.string() + "/*");
    // Sizes and kinds come from what a link leads to: link.xm reports the 1 byte of two.xm, not
    // the 6 characters of its target's name. A broken link counts as an empty non-folder.
    for (const Expected& e :
         {Expected{"big.wav", 1001, false}, Expected{"five", 0, true}, Expected{"sub.mp3", 0, true},
          Expected{"link.xm", 1, false}, Expected{"broken.xm", 0, false}, Expected{".", 0, true}}) {
        const auto it = std::find_if(found.begin(), found.end(),
                                     [&](const FindData& f) { return f.fileName == e.name; });
        // Ends the test when the name was not found, since the lines below would otherwise read
        // through the end iterator.
        ASSERT_NE(it, found.end()) << e.name;
        EXPECT_EQ(it->fileSize, e.size) << e.name;
        EXPECT_EQ(it->isFolder, e.isFolder) << e.name;
    }
}

TEST_F(DirectorySearchFolder, PathsWithoutWildcardsNameOneEntry) {
    const std::string base = folder.path.string();
    struct Case {
        std::string path;
        std::vector<std::string> names;
    };
    // Without a wildcard the last part of the path has to equal an entry's name, case included. A
    // path ending in "/" has an empty last part and finds nothing, and a folder that does not
    // exist gives an empty list like any other miss.
    for (const Case& c :
         {Case{base + "/big.wav", {"big.wav"}}, Case{base + "/five", {"five"}},
          Case{base + "/Big.wav", {}}, Case{base + "/missing", {}}, Case{base + "/five/", {}},
          Case{"", {}}, Case{base + "/nofolder/*", {}}}) {
        std::vector<std::string> names;
        for (const FindData& f : FindFiles(c.path)) {
            names.push_back(f.fileName);
        }
        EXPECT_EQ(names, c.names) << "\"" << c.path << "\"";
    }
    const std::vector<FindData> big = FindFiles(base + "/big.wav");
    ASSERT_EQ(big.size(), 1u);
    EXPECT_EQ(big[0].fileSize, 1001u);
}

TEST_F(DirectorySearchFolder, PathsWithoutAFolderPartSearchTheCurrentFolder) {
    const fs::path before = fs::current_path();
    fs::current_path(folder.path);
    const std::vector<FindData> found = FindFiles("*.it");
    const std::vector<FindData> exact = FindFiles("big.wav");
    // The current folder belongs to the whole process. It is put back before the first ASSERT,
    // which could leave the function early and let later tests run in the wrong place.
    fs::current_path(before);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].fileName, "three.it");
    ASSERT_EQ(exact.size(), 1u);
    EXPECT_EQ(exact[0].fileSize, 1001u);
}

}  // namespace
