#pragma once
// Opening a playlist file (PLS or M3U, by its extension) and reading M3U files. The text of an
// M3U file is read by the pure functions of m3u_entries.h.

#include <string>

#include "playlist/m3u_entries.h"

void OpenPlaylist();
// What OpenPlaylist does with the file it was given (also a playlist dropped on the player): a
// path whose extension is not "pls" or "m3u" is passed over.
void OpenPlaylistFile(const std::string& path);
// Shows the loading title, stops playback and offers to clear the playlist; true when it was
// cleared.
bool PrepareLoad();
// Fills the cleared playlist (or, when keepEntries, the playlist after its last entry) from the
// M3U file at path: each line that names a file above 1000 bytes, a relative one looked for
// beside the M3U file first and then in the current folder.
void ReadM3u(const std::string& path, bool keepEntries = false);

// The text after the last "." of a path, letter case kept; empty when a "\" or "/" follows that
// "." or there is none.
std::string PlaylistExtension(const std::string& path);
