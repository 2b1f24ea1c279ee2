#pragma once
// Opening playlist files: the default playlist at start-up, and a PLS or M3U file chosen in the
// open dialog (Open Playlist), each entry probed as it is read.

#include <string>

// Reads the PLS file at path into the cleared playlist, or after its last entry when
// keepEntries. Relative paths are looked for beside the file, then in the current folder; a
// file:// address is taken for the path it names when the text itself names nothing. A
// `prefix` goes before every path instead, as the default playlist names files inside the music
// folder.
void ReadPls(const std::string& path, const std::string& prefix = {}, bool keepEntries = false);
// The default playlist "./music/zolva.pls" of the current folder, its files inside "./music/".
void LoadDefaultPlaylist();
// Fills the cleared playlist (or, when keepEntries, the playlist after its last entry) from the
// M3U file at path: each line that names a file above 1000 bytes, a relative one looked for
// beside the M3U file first and then in the current folder.
void ReadM3u(const std::string& path, bool keepEntries = false);

void OpenPlaylist();
// What OpenPlaylist does with the file it was given (also a playlist dropped on the player): a
// path whose extension is not "pls" or "m3u" is passed over.
void OpenPlaylistFile(const std::string& path);
// Shows the loading title, stops playback and offers to clear the playlist; true when it was
// cleared.
bool PrepareLoad();
