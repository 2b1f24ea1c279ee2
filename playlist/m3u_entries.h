#pragma once
// M3U playlists as text: every line names one file, taken when it names a file above 1000 bytes.
// Pure: what they need to know of the file system comes through a FileLookup.

#include <string>
#include <string_view>
#include <vector>

#include "playlist/file_lookup.h"
#include "playlist/listed_path.h"

// The lines of an M3U text: ended by CR LF, CR, LF, a zero byte or the end, used as they stand.
std::vector<std::string> M3uLines(std::string_view text);

// True when the line, less trailing separators, names an existing file above 1000 bytes ("*" and
// "?" allowed: the first match counts).
bool AcceptedM3uLine(const std::string& line, const FileLookup& files);

// The entries of an M3U text: each accepted line, a relative one looked for in listFolder (ends
// with "/"; empty for none) first and then as it stands; no titles.
std::vector<ListedEntry> M3uEntriesFromText(std::string_view text, const std::string& listFolder,
                                            const FileLookup& files);
