/*
 * Checks two text helpers on literal tables, without touching a file: M3uLines cuts a text into
 * lines, and PlaylistExtension takes the extension from a path.
 */
#include "playlist/m3u.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

TEST(M3u, LinesEndAtEveryKindOfLineEnd) {
    // The length of 4 carries the string past its zero byte, which ends a line too.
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

TEST(M3u, ExtensionIsTheTextAfterTheLastDotOfTheFilePart) {
    // A dot in a folder name does not count, after either kind of separator, and the letter case
    // is kept.
    const std::pair<const char*, const char*> cases[] = {
        {"/a/list.m3u", "m3u"}, {"C:\\x\\LIST.PLS", "PLS"},
        {"/a.b/list", ""},      {"C:\\a.b\\list", ""},
        {"noext", ""},          {"list.", ""},
        {"a.tar.pls", "pls"},   {"", ""},
    };
    for (const auto& [path, ext] : cases) {
        EXPECT_EQ(PlaylistExtension(path), ext) << path;
    }
}

}  // namespace
