// M3U texts read from buffers, the file system an in-memory stand-in.
#include "playlist/m3u_entries.h"

#include <gtest/gtest.h>

#include "memory_files.h"

namespace {

using Lines = std::vector<std::string>;

TEST(M3uEntries, LinesEndAtEveryKindOfLineEnd) {
    // A zero byte ends a line just as \r and \n do. The pair \r\n is one end, but \n\r is two,
    // which gives the empty line after "a". Nothing is added after a final line end, though an
    // empty text still gives one empty line.
    const std::pair<std::string, Lines> cases[] = {
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {std::string("a\0b\n", 4), {"a", "b"}},
        {"a\n\n\r\nb\n", {"a", "", "", "b"}},
        {"\r\n", {""}},
        {"", {""}},
        {" spaced \t\n#EXTM3U", {" spaced \t", "#EXTM3U"}},
        {"\xEF\xBB\xBFx.mp3\n", {"\xEF\xBB\xBFx.mp3"}},
        {"a\n\r", {"a", ""}},
    };
    for (const auto& [text, lines] : cases) {
        EXPECT_EQ(M3uLines(text), lines) << text;
    }
}

TEST(M3uEntries, LinesNamingFilesAboveAThousandBytes) {
    MemoryFiles files;
    // The limit itself is too small: 1000 bytes are refused and 1001 taken. The size of 1 << 32
    // would become 0 if it were cut to 32 bits.
    for (const auto& [path, size] : std::vector<std::pair<std::string, std::uint64_t>>{
             {"/cwd/exactly.wav", 1000},
             {"/cwd/over.wav", 1001},
             {"/cwd/ spaced.mp3 ", 5000},
             {"/cwd/wild.wav", 5000},
             {"/lists/rel.mod", 5000},
             {"/cwd/rel.mod", 5000},
             {"/cwd/only.xm", 5000},
             {"/cwd/Ol\xC3\xA9.it", 5000},
             {"/big/sparse.wav", std::uint64_t{1} << 32}}) {
        AddEntry(files, path, {size, false});
    }
    AddEntry(files, "/cwd/folder.wav", {0, true});
    AddEntry(files, "/dev/zero", {0, false});
    // The wildcard line is found through wild.wav, yet its entry keeps the pattern. rel.mod exists
    // in both folders and the one beside the list wins. The mark before the second over.wav is
    // part of the name, so that line finds nothing.
    const std::string text =
        std::string("#EXTM3U\r\n#EXTINF:1,Not A Title\r\nexactly.wav\nover.wav\r") +
        "folder.wav\nfolder.wav/\n\n spaced.mp3 \nwil?.*" + std::string(1, '\0') +
        "rel.mod\nonly.xm\n/dev/zero\n\xEF\xBB\xBFover.wav\n/big/sparse.wav\n/dev/*\n"
        "http://example.com/a.mp3\nOl\xE9.it\nover.wav//";
    std::vector<std::string> found;
    for (const ListedEntry& entry : M3uEntriesFromText(text, "/lists/", LookupIn(files))) {
        // The #EXTINF title is not used.
        EXPECT_EQ(entry.title, "");
        found.push_back(entry.file);
    }
    // "/dev/*" finds "." first, a folder.
    EXPECT_EQ(found, (std::vector<std::string>{"over.wav", " spaced.mp3 ", "wil?.*",
                                               "/lists/rel.mod", "only.xm", "/big/sparse.wav",
                                               "Ol\xC3\xA9.it", "over.wav//"}));
}

}  // namespace
