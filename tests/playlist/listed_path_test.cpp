/*
 * Checks which paths a playlist line stands for and in what order they are tried: beside the list
 * first, then as written. FindListedPath returns the first candidate its callback accepts, or an
 * empty string when it accepts none.
 */
#include "playlist/listed_path.h"

#include <gtest/gtest.h>

namespace {

using Paths = std::vector<std::string>;

TEST(ListedPath, RelativeLinesAreTriedBesideTheListThenHere) {
    // Leading "./" parts are dropped only where the line is joined to the list's folder, while
    // "../" stays. An absolute line has one place, and an empty line has none.
    const std::tuple<std::string, std::string, Paths> cases[] = {
        {"a.mp3", "/lists/", {"/lists/a.mp3", "a.mp3"}},
        {"./sub/a.mp3", "/lists/", {"/lists/sub/a.mp3", "./sub/a.mp3"}},
        {"././a.mp3", "/lists/", {"/lists/a.mp3", "././a.mp3"}},
        {"../a.mp3", "/lists/", {"/lists/../a.mp3", "../a.mp3"}},
        {"/abs/a.mp3", "/lists/", {"/abs/a.mp3"}},
        {"a.mp3", "", {"a.mp3"}},
        {"", "/lists/", {}},
        // Not UTF-8: each place is also tried with the name read as Windows-1252.
        {"Caf\xE9.mp3",
         "/l/",
         {"/l/Caf\xE9.mp3", "/l/Caf\xC3\xA9.mp3", "Caf\xE9.mp3", "Caf\xC3\xA9.mp3"}},
        {"/m/Caf\xE9.mp3", "/l/", {"/m/Caf\xE9.mp3", "/m/Caf\xC3\xA9.mp3"}},
        {"Caf\xC3\xA9.mp3", "/l/", {"/l/Caf\xC3\xA9.mp3", "Caf\xC3\xA9.mp3"}},
    };
    for (const auto& [line, folder, candidates] : cases) {
        EXPECT_EQ(ListedPathCandidates(line, folder), candidates) << line;
    }
    EXPECT_EQ(
        FindListedPath("a.mp3", "/lists/", [](const std::string& path) { return path == "a.mp3"; }),
        "a.mp3");
    EXPECT_EQ(FindListedPath("a.mp3", "/lists/", [](const std::string&) { return false; }), "");
}

TEST(ListedPath, FolderPartEndsAtTheLastSlash) {
    // The trailing slash is kept, so a name can be appended directly. A backslash does not
    // separate folders here.
    const std::pair<const char*, const char*> cases[] = {
        {"/a/b/list.m3u", "/a/b/"}, {"list.m3u", ""}, {"lists/x.pls", "lists/"}, {"/x", "/"},
        {"C:\\a\\x.pls", ""},
    };
    for (const auto& [path, folder] : cases) {
        EXPECT_EQ(FolderPart(path), folder) << path;
    }
}

}  // namespace
