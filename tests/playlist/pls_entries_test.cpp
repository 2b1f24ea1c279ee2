// PLS texts read and written from buffers, the file system an in-memory stand-in.
#include "playlist/pls_entries.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "memory_files.h"

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Keeps just the file and the title of each entry, so that one comparison checks the count, the
// order and both texts.
Entries Pairs(const std::vector<ListedEntry>& listed) {
    Entries pairs;
    for (const ListedEntry& entry : listed) {
        pairs.emplace_back(entry.file, entry.title);
    }
    return pairs;
}

// Some names are here to make a wrong choice show. both.xm lies in /cwd/ and in /lists/, so the
// result tells which folder was tried first. "/x/a b.wav" and "/x/a%20b.wav" both exist, so
// turning "%20" into a blank too early gives the other file instead of nothing.
MemoryFiles SomeFiles() {
    MemoryFiles files;
    for (const char* path :
         {"/cwd/a.mp3", "/cwd/both.xm", "/lists/both.xm", "/lists/sub/b.ogg", "/music/a.wav",
          "/cwd/music/m.mod", "/cwd/Caf\xC3\xA9.wav", "/x/a b.wav", "/x/a%20b.wav", "/x/y z.wav"}) {
        AddEntry(files, path, {5000, false});
    }
    AddEntry(files, "/cwd/folder.mp3", {0, true});
    // Size 0 and not a folder: the cases expect it to be listed all the same, so size must play no
    // part in a PLS entry.
    AddEntry(files, "/dev/zero", {0, false});
    return files;
}

// In the first case the count of 4 shuts out file5, missing.mp3 leads nowhere, and the rest come
// out as 1, 3, 4 although File3 is written first. Keys match in either letter case, " T " is
// trimmed to "T", and an entry without a title key gets an empty title. a.mp3 stays relative
// because it is found from the current folder and not beside the list.
TEST(PlsEntries, EachListedFileThatLeadsSomewhereInNumberOrder) {
    const MemoryFiles files = SomeFiles();
    struct Case {
        std::string text;
        // Ends in "/" when set, as the name is joined straight on: "/lists/" and "both.xm" give
        // "/lists/both.xm".
        std::string listFolder;
        // With "./music/" here, m.mod is listed as "./music/m.mod" and found at /cwd/music/m.mod,
        // while a.mp3 gives nothing although /cwd/a.mp3 exists.
        std::string prefix;
        Entries expected;
    } cases[] = {
        {"[Playlist]\nNumberOfEntries=4\nFile3=a.mp3\nfile1=/music/a.wav\nTitle1= T \n"
         "file2=missing.mp3\ntitle3=Three\nfile4=folder.mp3\nfile5=/music/a.wav\n",
         "/lists/",
         "",
         {{"/music/a.wav", "T"}, {"a.mp3", "Three"}, {"folder.mp3", ""}}},
        // Beside the list first, then from the current folder; "./" dropped beside the list.
        {"[playlist]\nnumberofentries=3\nfile1=both.xm\nfile2=./sub/b.ogg\nfile3=a.mp3\n",
         "/lists/",
         "",
         {{"/lists/both.xm", ""}, {"/lists/sub/b.ogg", ""}, {"a.mp3", ""}}},
        // An address stands for its path only when the text names nothing as it stands.
        {"[playlist]\nnumberofentries=5\nfile1=file:///x/a%20b.wav\nfile2=FILE://localhost/x/"
         "y%20z.wav\nfile3=file://host/x/y%20z.wav\nfile4=file:/x/a%2\nfile5=/x/a%20b.wav\n",
         "",
         "",
         {{"/x/a b.wav", ""}, {"/x/y z.wav", ""}, {"/x/a%20b.wav", ""}}},
        // A Windows-1252 name is looked for as the UTF-8 name it shows.
        {"[playlist]\nnumberofentries=1\nfile1=Caf\xE9.wav\ntitle1=Caf\xE9\n",
         "",
         "",
         {{"Caf\xC3\xA9.wav", "Caf\xE9"}}},
        // The default list: behind the prefix alone, no addresses.
        {"[playlist]\nnumberofentries=3\nfile1=m.mod\nfile2=a.mp3\nfile3=file:///music/a.wav\n",
         "/lists/",
         "./music/",
         {{"./music/m.mod", ""}}},
        // Wildcards find, and devices exist; no count or no group gives nothing.
        {"[playlist]\nnumberofentries=2\nfile1=/x/y*\nfile2=/dev/zero\n",
         "",
         "",
         {{"/x/y*", ""}, {"/dev/zero", ""}}},
        {"[playlist]\nfile1=a.mp3\n", "", "", {}},
        {"numberofentries=1\nfile1=a.mp3\n", "", "", {}},
        {"", "", "", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Pairs(PlsEntriesFromText(c.text, c.listFolder, LookupIn(files), c.prefix)),
                  c.expected)
            << c.text;
    }
}

// Most of these names would be lost or changed by a careless line: a break ends it, blanks at its
// ends are trimmed, "%25" could turn into "%" and "file:" could pass for an address. Reading then
// uses another current folder and another list folder, so an entry comes back right only if its
// saved text stands for an absolute path.
TEST(PlsEntries, WhatIsSavedReadsBackAsTheSameEntriesFromAnotherFolder) {
    MemoryFiles files = SomeFiles();
    const std::string names[] = {"line\nbreak.wav", "cr\rbreak.wav", " lead.wav",  "trail.wav ",
                                 "\ttab.wav",       "100%25.wav",    "file:x.wav", "plain.wav"};
    std::vector<PlaylistEntry> entries;
    for (const std::string& name : names) {
        AddEntry(files, "/cwd/" + name, {5000, false});
        // size() is read before the push, so the titles run from "Title 0" to "Title 7".
        entries.push_back({name, "Title " + std::to_string(entries.size()), "0:01"});
    }
    // An empty title must come back empty, not filled in from the file name.
    entries.push_back({"./music/m.mod", "", "0:02"});
    entries.push_back({"/x/a%20b.wav", "Inner  blanks", "1:00"});
    const std::string saved = PlsTextForEntries({}, entries, files.currentFolder, LookupIn(files));
    // The 36 characters are 12 for the group line, 22 for the count line and the first 2 of the
    // next key; the count is the 8 names and the 2 entries added after them.
    EXPECT_EQ(saved.substr(0, 36), "[playlist]\r\nnumberofentries = 10\r\nfi");

    files.currentFolder = "/elsewhere/";
    // A decoy: had plain.wav been saved as a relative name, it would now be found here and not in
    // /cwd/.
    AddEntry(files, "/elsewhere/plain.wav", {5000, false});
    const std::vector<ListedEntry> again = PlsEntriesFromText(saved, "/lists/", LookupIn(files));
    ASSERT_EQ(again.size(), entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string& file = entries[i].file;
        // An absolute path comes back as it was; otherwise "./" is cut and the old current folder
        // put in front, so "./music/m.mod" becomes "/cwd/music/m.mod".
        EXPECT_EQ(again[i].file, file.starts_with("/")
                                     ? file
                                     : "/cwd/" + file.substr(file.starts_with("./") ? 2 : 0))
            << i;
        EXPECT_EQ(again[i].title, entries[i].title) << i;
    }
}

TEST(PlsEntries, SavingOverATextKeepsItsOtherContent) {
    const MemoryFiles files = SomeFiles();
    const std::vector<PlaylistEntry> entries = {{"/music/a.wav", "A", "0:01"}};
    // file1 and the count are replaced where they stand, title1 and length1 are new and go to the
    // end of the group, and file4 stays although the count is now 1. The comment, the other group
    // and the group's own spelling "PlayList" are kept too.
    EXPECT_EQ(PlsTextForEntries("\xEF\xBB\xBF;x\n\n[Other]\nkey=1\n[PlayList]\nNumberOfEntries=5\n"
                                "File1=old\nfile4=four\n",
                                entries, "/", LookupIn(files)),
              "\xEF\xBB\xBF\r\n; x\r\n[Other]\r\nkey = 1\r\n[PlayList]\r\nnumberofentries = 1\r\n"
              "file1 = /music/a.wav\r\nfile4 = four\r\ntitle1 = A\r\nlength1 = 0:01\r\n");
}

// The stand-in answers as the disk does; the readers' tests rest on that.
TEST(MemoryFiles, AnswersAsADirectorySearchOnDisk) {
    namespace fs = std::filesystem;
    const fs::path root =
        fs::path(::testing::TempDir()) / ("zolva_memory_files_" + std::to_string(getpid()));
    fs::remove_all(root);
    MemoryFiles files;
    files.currentFolder = root.string() + "/cwd/";
    for (const auto& [name, size] :
         std::vector<std::pair<std::string, int>>{{"cwd/a.mp3", 1001},
                                                  {"cwd/b.mp3", 10},
                                                  {"cwd/sub/c.ogg", 2000},
                                                  {"cwd/.hidden", 3},
                                                  {"cwd/noext", 4},
                                                  {"cwd/ sp", 5},
                                                  {"other/d.wav", 6}}) {
        fs::create_directories((root / name).parent_path());
        // The unnamed stream closes at the end of the statement, so the full size is on disk
        // before the first lookup.
        std::ofstream(root / name) << std::string(static_cast<size_t>(size), 'x');
        AddEntry(files, (root / name).string(), {static_cast<std::uint64_t>(size), false});
    }
    // No file lies in this folder to imply it, so it is added by itself on both sides.
    AddEntry(files, root.string() + "/cwd/empty", {0, true});
    fs::create_directories(root / "cwd" / "empty");
    const std::string r = root.string();
    // No expected results are written down: the disk's answer is the reference for each query,
    // including a file used as a folder, a way through a missing folder, and wildcards in the
    // middle of a path.
    const std::string queries[] = {"a.mp3",
                                   "./a.mp3",
                                   ".//a.mp3",
                                   "sub/../a.mp3",
                                   "b.mp3/..",
                                   "a.mp3/",
                                   "",
                                   "sub",
                                   "sub/",
                                   ".",
                                   "..",
                                   "*",
                                   "*.*",
                                   "?.mp3",
                                   "b*",
                                   "sub/*",
                                   "empty/*",
                                   "empty/?",
                                   "noext.*",
                                   "*ext",
                                   "missing",
                                   "missing/../a.mp3",
                                   "../other/d.wav",
                                   "../*/d.wav",
                                   " sp",
                                   r + "/cwd/a.mp3",
                                   r + "/*",
                                   r + "/cwd/sub/c.og?",
                                   r + "//cwd///a.mp3",
                                   "a.mp3/x",
                                   "*/c.ogg"};
    // Relative queries on disk start from the process's current folder, so it has to match
    // files.currentFolder while they run.
    const fs::path old = fs::current_path();
    fs::current_path(root / "cwd");
    for (const std::string& query : queries) {
        const std::optional<FoundFile> disk = LookUpOnDisk(query);
        const std::optional<FoundFile> memory = LookUp(files, query);
        ASSERT_EQ(disk.has_value(), memory.has_value()) << query;
        if (disk) {
            EXPECT_EQ(disk->isFolder, memory->isFolder) << query;
            EXPECT_EQ(disk->size, memory->size) << query;
        }
    }
    // Goes back before the removal, since the current folder lies inside the tree that is deleted.
    fs::current_path(old);
    fs::remove_all(root);
}

}  // namespace
