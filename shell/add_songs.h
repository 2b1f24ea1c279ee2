#pragma once
// Adding songs: the files chosen in the open dialog (Open file(s), Add Songs), or the sound files
// of a folder chosen in the folder dialog (Add Folder), each probed and inserted after the
// current entry, then the list refilled.

#include <string>
#include <vector>

// Asks for files and inserts them after the current entry.
void AddSongs();
// What AddSongs does with the files it was given (also files dropped on the player).
void AddSongFiles(const std::vector<std::string>& files);
// Asks for a folder and inserts its sound files.
void AddFolder();
// What AddFolder does with the folder it was given (also a folder dropped on the player).
void AddFolderOf(std::string folder);
// Inserts the sound files directly inside a folder (which ends with "/"), in the order the
// directory search gives them; false when the folder cannot be searched.
bool AddFolderFiles(const std::string& folder);
