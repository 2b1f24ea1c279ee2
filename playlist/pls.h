#pragma once
// PLS playlist files: reading one into the playlist, the default playlist, and saving the
// playlist. The text of a PLS file is read and written by the pure functions of pls_entries.h.

#include <string>

#include "playlist/key_value_file.h"
#include "playlist/pls_entries.h"

// Reads the PLS file at path into the cleared playlist, or after its last entry when
// keepEntries. Relative paths are looked for beside the file, then in the current folder; a
// file:// address is taken for the path it names when the text itself names nothing. A
// `prefix` goes before every path instead, as the default playlist names files inside the music
// folder.
void ReadPls(const std::string& path, const std::string& prefix = {}, bool keepEntries = false);
// True when a directory search for the path ("*" and "?" allowed) finds a file or folder.
bool FileExists(const std::string& path);
// The default playlist "./music/zolva.pls" of the current folder, its files inside "./music/".
void LoadDefaultPlaylist();
// Asks for a file and writes the playlist into it, keeping what else the file holds.
void SavePlaylist();

// PathForSave with the files on disk.
std::string PathForSave(const std::string& path, const std::string& currentFolder);
// The replace question for an existing file.
std::string ReplaceQuestion(const std::string& path);
// Writes the playlist's entries into the file's "playlist" group (the cursor ends on the last).
void WritePlsEntries(KeyValueFile& file, const std::string& currentFolder);
