#pragma once
// What the fuzz targets share: a check that stops the run (libFuzzer keeps the input), and the
// input of the playlist targets: a first line naming the files of an in-memory file system, then
// the playlist text.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tests/playlist/memory_files.h"

#define FUZZ_CHECK(condition)                                                                   \
    do {                                                                                        \
        if (!(condition)) {                                                                     \
            std::fprintf(stderr, "check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            std::abort();                                                                       \
        }                                                                                       \
    } while (0)

// Where the readers look for the relative lines of a list, and the current folder.
constexpr std::string_view kListFolder = "/lists/";

// True when every part of the name between "/" is a plain name: not empty, "." or "..".
inline bool PlainName(std::string_view name) {
    if (name.front() == '/') {
        name.remove_prefix(1);
    }
    while (true) {
        const size_t slash = name.find('/');
        const std::string_view part = name.substr(0, slash);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        if (slash == std::string_view::npos) {
            return true;
        }
        name.remove_prefix(slash + 1);
    }
}

struct PlaylistInput {
    MemoryFiles files;
    std::string_view text;
};

// The first line lists names separated by "|": relative ones in the current folder "/cwd/", one
// ending in "/" a folder, a file's size 995 plus its name's length modulo 10 (both sides of the
// M3U reader's 1000 bytes). The rest is the playlist text.
inline PlaylistInput SplitInput(std::string_view data) {
    PlaylistInput input;
    AddEntry(input.files, "/lists", {0, true});
    AddEntry(input.files, "/cwd", {0, true});
    const size_t end = data.find('\n');
    std::string_view names = data.substr(0, end);
    input.text = end == std::string_view::npos ? std::string_view() : data.substr(end + 1);
    while (!names.empty()) {
        const size_t bar = names.find('|');
        std::string name(names.substr(0, bar));
        names.remove_prefix(bar == std::string_view::npos ? names.size() : bar + 1);
        const bool folder = !name.empty() && name.back() == '/';
        while (!name.empty() && name.back() == '/') {
            name.pop_back();
        }
        if (name.empty() || name.find('\0') != std::string::npos || !PlainName(name)) {
            continue;
        }
        std::string path = name.front() == '/' ? name : input.files.currentFolder + name;
        AddEntry(input.files, path, {folder ? 0 : 995 + name.size() % 10, folder});
    }
    return input;
}
