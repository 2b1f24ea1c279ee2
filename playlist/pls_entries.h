#pragma once
// PLS playlists as text: the entries a PLS text lists, and the text that lists a playlist. Pure:
// what they need to know of the file system comes through a FileLookup.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "playlist/file_lookup.h"
#include "playlist/key_value_file.h"
#include "playlist/listed_path.h"
#include "playlist/playlist.h"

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

// The entries a PLS text lists in its "playlist" group, numbers 1 to its "numberofentries", each
// kept when its path exists: a relative one looked for in listFolder (ends with "/"; empty for
// none), then as it stands; a file:// address stands for the path it names when the text itself
// names nothing. With a prefix, every path is put behind it and looked for there alone (the
// default playlist names files inside the music folder).
std::vector<ListedEntry> PlsEntriesFromText(std::string_view text, const std::string& listFolder,
                                            const FileLookup& files,
                                            const std::string& prefix = {});

// The path to write for an entry. Paths relative to the current folder (one beginning ".\" or
// "./", or another relative path that names a file from there) are made absolute against it
// (`currentFolder` ends with "/"), since the saved list may be read from elsewhere. A path that
// a line would not give back as it stands (a line break, blanks at either end) is written as a
// file:// address.
std::string PathForSave(const std::string& path, const std::string& currentFolder,
                        const FileLookup& files);

// Writes the entries into the file's "playlist" group: the count, then fileN, titleN and lengthN
// of each, replacing keys of those names and keeping everything else.
void WritePlsGroup(KeyValueFile& file, std::span<const PlaylistEntry> entries,
                   const std::string& currentFolder, const FileLookup& files);
// The text of a PLS file listing the entries: oldText (the file's content; empty for a new file)
// with its "playlist" group written as WritePlsGroup does.
std::string PlsTextForEntries(std::string_view oldText, std::span<const PlaylistEntry> entries,
                              const std::string& currentFolder, const FileLookup& files);
