#pragma once
// What the playlist readers and writer ask of the file system: whether a path names something,
// and what. Passed in as a function, so that they run on an in-memory stand-in as well as on disk.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

struct FoundFile {
    std::uint64_t size = 0;  // bytes of a plain file; 0 for a folder, a device, a pipe
    bool isFolder = false;
};

// The first entry a directory search for the path finds ("*" and "?" in its last part match any
// run of characters and any one); nothing when none does.
using FileLookup = std::function<std::optional<FoundFile>(const std::string& path)>;

// The lookup on disk: a directory search.
std::optional<FoundFile> LookUpOnDisk(const std::string& path);

// True when the lookup finds a file or folder for the path; false for an empty path.
bool FileExists(const std::string& path, const FileLookup& files);
