#pragma once
// Save Playlist: the playlist written as a PLS file chosen in the save dialog.

// Asks for a file and writes the playlist into it, keeping what else the file holds; asks
// before replacing a file, and says so when the file could not be written.
void SavePlaylist();
