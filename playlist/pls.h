#pragma once
// PLS playlist files: the "playlist" group of a key-value file with numberofentries and
// fileN / titleN / lengthN keys.

#include <string>
#include <vector>

#include "playlist/key_value_file.h"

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

// One entry a PLS group lists: its number N and the values of its first "fileN" and "titleN".
struct PlsListing {
    int number = 0;
    std::string file;
    std::string title;
};
// The entries of the current group numbered 1 to count, in ascending number: one for every
// number that has a "fileN" key (N in decimal without leading zeros; names ignore A-Z case).
// One pass over the keys present, whatever numbers the file writes.
std::vector<PlsListing> PlsListings(const KeyValueFile& file, int count);

// The path to write for an entry. Paths relative to the current folder (one beginning ".\" or
// "./", or another relative path that names a file from there) are made absolute against it
// (`currentFolder` ends with "/"), since the saved list may be read from elsewhere. A path that
// a line would not give back as it stands (a line break, blanks at either end) is written as a
// file:// address.
std::string PathForSave(const std::string& path, const std::string& currentFolder);
// The replace question for an existing file.
std::string ReplaceQuestion(const std::string& path);
// Writes the playlist's entries into the file's "playlist" group (the cursor ends on the last).
void WritePlsEntries(KeyValueFile& file, const std::string& currentFolder);
