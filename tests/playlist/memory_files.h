#pragma once
// An in-memory stand-in for the file system the playlist readers look paths up in, answering as
// a directory search on disk does: relative paths from a current folder, "." and ".." as folders,
// "*" and "?" in the last part matching the folder's names in sorted order, nothing for a path
// ending in "/". Header-only, for the tests and the fuzz targets alike.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/directory_search.h"
#include "playlist/file_lookup.h"

struct MemoryFiles {
    std::map<std::string, FoundFile> entries;  // absolute path without "." or ".." -> what it is
    std::string currentFolder = "/cwd/";       // absolute, ends with "/"
};

namespace memory_files_detail {

inline std::vector<std::string> Parts(std::string_view path) {
    std::vector<std::string> parts;
    size_t at = 0;
    while (at <= path.size()) {
        const size_t slash = std::min(path.find('/', at), path.size());
        parts.emplace_back(path.substr(at, slash - at));
        at = slash + 1;
    }
    return parts;
}

inline bool IsFolder(const MemoryFiles& files, const std::string& path) {
    if (path == "/") {
        return true;
    }
    const auto found = files.entries.find(path);
    return found != files.entries.end() && found->second.isFolder;
}

inline std::string Join(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

inline std::string Parent(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The folder a path's folder part leads to, walking it as the system does: every step must be a
// folder. Nothing when one is not.
inline std::optional<std::string> Walk(const MemoryFiles& files,
                                       const std::vector<std::string>& parts, size_t count,
                                       std::string at) {
    for (size_t i = 0; i < count; ++i) {
        const std::string& part = parts[i];
        if (part.empty() || part == ".") {
            continue;
        }
        at = part == ".." ? Parent(at) : Join(at, part);
        if (!IsFolder(files, at)) {
            return std::nullopt;
        }
    }
    return at;
}

}  // namespace memory_files_detail

// Adds a plain file of that size (or a folder) at an absolute path, with the folders above it.
inline void AddEntry(MemoryFiles& files, const std::string& path, FoundFile what) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        files.entries[path.substr(0, slash)] = {0, true};
    }
    files.entries[path] = what;
}

// What a directory search for the path finds first. A zero byte names nothing here.
inline std::optional<FoundFile> LookUp(const MemoryFiles& files, const std::string& path) {
    using namespace memory_files_detail;
    if (path.empty() || path.back() == '/' || path.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    const std::vector<std::string> parts = Parts(path);
    const std::string start = path.front() == '/'
                                  ? std::string("/")
                                  : files.currentFolder.substr(0, files.currentFolder.size() - 1);
    const std::optional<std::string> folder = Walk(files, parts, parts.size() - 1, start);
    if (!folder) {
        return std::nullopt;
    }
    const std::string& last = parts.back();
    if (last.find_first_of("*?") == std::string::npos) {
        const std::optional<std::string> whole = Walk(files, parts, parts.size(), start);
        if (whole) {
            return FoundFile{0, true};
        }
        const auto found = files.entries.find(Join(*folder, last));
        return found == files.entries.end() ? std::nullopt : std::optional(found->second);
    }
    std::optional<std::string> first;
    for (const char* dots : {".", ".."}) {
        if (MatchesWildcard(last, dots) && (!first || dots < *first)) {
            first = dots;
        }
    }
    std::optional<FoundFile> what = first ? std::optional(FoundFile{0, true}) : std::nullopt;
    const std::string prefix = *folder == "/" ? "/" : *folder + "/";
    for (auto it = files.entries.lower_bound(prefix);
         it != files.entries.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
        const std::string name = it->first.substr(prefix.size());
        if (name.find('/') == std::string::npos && MatchesWildcard(last, name) &&
            (!first || name < *first)) {
            first = name;
            what = it->second;
        }
    }
    return what;
}

inline FileLookup LookupIn(const MemoryFiles& files) {
    return [&files](const std::string& path) { return LookUp(files, path); };
}
