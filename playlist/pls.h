#pragma once
// PLS playlist files: the "playlist" group of a key-value file with numberofentries and
// fileN / titleN / lengthN keys.

#include <string>

#include "playlist/key_value_file.h"

// Reads the PLS file at path into the cleared playlist, or after its last entry when
// keepEntries; `prefix` goes before every file path, as the default playlist names files inside
// the music folder.
void ReadPls(const std::string& path, const std::string& prefix = {}, bool keepEntries = false);
// True when a directory search for the path ("*" and "?" allowed) finds a file or folder.
bool FileExists(const std::string& path);
// The default playlist "./music/zolva.pls" of the current folder, its files inside "./music/".
void LoadDefaultPlaylist();
// Asks for a file and writes the playlist into it, keeping what else the file holds.
void SavePlaylist();

// The highest N of the "fileN" keys in the current group; 0 when there is none. Reading stops
// there, whatever "numberofentries" claims.
int HighestFileNumber(const KeyValueFile& file);
// A path beginning ".\" or "./" made absolute against the program's folder (which ends with a
// separator); other paths as they stand.
std::string PathForSave(const std::string& path, const std::string& programFolder);
// The replace question for an existing file.
std::string ReplaceQuestion(const std::string& path);
// Writes the playlist's entries into the file's "playlist" group (the cursor ends on the last).
void WritePlsEntries(KeyValueFile& file, const std::string& programFolder);
