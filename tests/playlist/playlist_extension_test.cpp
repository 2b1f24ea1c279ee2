/*
 * Checks that PlaylistExtension looks for the dot only behind the last slash or backslash, keeps
 * the letter case, and gives an empty string when nothing follows a dot.
 */
#include "playlist/playlist_extension.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

TEST(PlaylistExtension, ExtensionIsTheTextAfterTheLastDotOfTheFilePart) {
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
