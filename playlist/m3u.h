#pragma once
// Opening a playlist file (PLS or M3U, by its extension) and reading M3U files.

#include <string>
#include <string_view>
#include <vector>

void OpenPlaylist();
// Shows the loading title, stops playback and offers to clear the playlist; true when it was
// cleared.
bool PrepareLoad();
// Fills the cleared playlist (or, when keepEntries, the playlist after its last entry) from the
// M3U file at path: each line that names a file above 1000 bytes, a relative one looked for
// beside the M3U file first and then in the current folder.
void ReadM3u(const std::string& path, bool keepEntries = false);
// True when the line, less trailing separators, names an existing file above 1000 bytes ("*" and
// "?" allowed: the first match counts).
bool AcceptedM3uLine(const std::string& line);

// The lines of an M3U text: ended by CR LF, CR, LF, a zero byte or the end, used as they stand.
std::vector<std::string> M3uLines(std::string_view text);
// The text after the last "." of a path, letter case kept; empty when a "\" or "/" follows that
// "." or there is none.
std::string PlaylistExtension(const std::string& path);
