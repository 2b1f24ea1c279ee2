#pragma once
// Directory searches: the entries of one folder whose names match a pattern with "*" and "?".

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One entry found: its name (no folder part), its size in bytes (0 for a folder) and its kind.
struct FindData {
    std::string fileName;
    std::uint64_t fileSize = 0;
    bool isFolder = false;
};

// True when the name matches the pattern: "*" stands for any run of characters, "?" for one;
// letter case counts, as in the names of this system's files. As for the searches the program
// was written for, a pattern ending in ".*" also matches a name without that extension, so
// "*.*" matches every name.
bool MatchesWildcard(std::string_view pattern, std::string_view name);

// The entries matching a path whose last component may hold "*" and "?" (the folder part is
// taken as written; no folder part means the current folder). With wildcards, the folder's
// entries including "." and ".." are matched and returned sorted by name; without, the one
// entry the path names. Links are followed (a broken link is a file of size 0). An empty
// result when nothing matches, the folder cannot be read, or the path is empty or ends in "/".
std::vector<FindData> FindFiles(std::string_view path);
