/*
 * Answers whether a path names something, and what, from the first match of a directory search or
 * through a lookup passed in.
 */
#include "playlist/file_lookup.h"

#include "platform/directory_search.h"

std::optional<FoundFile> LookUpOnDisk(const std::string& path) {
    const std::vector<FindData> found = FindFiles(path);
    if (found.empty()) {
        return std::nullopt;
    }
    return FoundFile{found.front().fileSize, found.front().isFolder};
}

bool FileExists(const std::string& path, const FileLookup& files) {
    return !path.empty() && files(path).has_value();
}
