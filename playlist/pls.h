#pragma once
// PLS playlist files on disk: the pure functions of pls_entries.h with the files looked up on
// disk, for the playlist.

#include <string>

#include "playlist/key_value_file.h"
#include "playlist/pls_entries.h"

// True when a directory search for the path ("*" and "?" allowed) finds a file or folder.
bool FileExists(const std::string& path);
// PathForSave with the files on disk.
std::string PathForSave(const std::string& path, const std::string& currentFolder);
// The replace question for an existing file.
std::string ReplaceQuestion(const std::string& path);
// Writes the playlist's entries into the file's "playlist" group; the cursor stays where it is.
void WritePlsEntries(KeyValueFile& file, const std::string& currentFolder);
