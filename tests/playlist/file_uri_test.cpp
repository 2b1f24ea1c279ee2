/*
 * Pins down both directions between a path and a file URI: FileUri escapes a path byte by byte,
 * PathFromFileUri has to undo that exactly, and whatever is no well-formed address of a local file
 * gives no path.
 */
#include "playlist/file_uri.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(FileUri, PathsAreEscapedAndComeBackTheSame) {
    // Bytes that are not valid UTF-8 survive as well: the lone \xE9 becomes %E9 and comes back as
    // that one byte.
    const std::pair<std::string, std::string> cases[] = {
        {"/music/a.mp3", "file:///music/a.mp3"},
        {"/a b/c\nd\re\tf ", "file:///a%20b/c%0Ad%0De%09f%20"},
        {"/100%/x#y?z", "file:///100%25/x%23y%3Fz"},
        {"/caf\xC3\xA9/Ol\xE9", "file:///caf%C3%A9/Ol%E9"},
        {"/A-Z_a.z~0", "file:///A-Z_a.z~0"},
    };
    for (const auto& [path, uri] : cases) {
        EXPECT_EQ(FileUri(path), uri) << path;
        EXPECT_EQ(PathFromFileUri(uri), path) << uri;
    }
}

TEST(FileUri, OnlyLocalFileAddressesNameAPath) {
    // The host may be left out, empty or localhost. A %00 is refused like a broken escape, so no
    // path comes back with a zero byte in it.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"file:///a%20b.mp3", "/a b.mp3"},
        {"FILE:///a%2fb", "/a/b"},
        {"file://localhost/a", "/a"},
        {"file://LocalHost/a", "/a"},
        {"file:/a", "/a"},
        {"file://server/a", std::nullopt},
        {"file://", std::nullopt},
        {"file:", std::nullopt},
        {"file:a.mp3", std::nullopt},
        {"file:///a%2", std::nullopt},
        {"file:///a%zz", std::nullopt},
        {"file:///a%00b", std::nullopt},
        {"http:///a", std::nullopt},
        {"/a.mp3", std::nullopt},
        {"fil", std::nullopt},
    };
    for (const auto& [text, path] : cases) {
        EXPECT_EQ(PathFromFileUri(text), path) << text;
    }
}

}  // namespace
