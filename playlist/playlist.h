#pragma once
// The playlist: an ordered list of entries with one cursor, the current entry, which every
// walk, insertion, deletion and load moves.

#include <string>
#include <vector>

struct PlaylistEntry {
    std::string file;    // path as obtained: from a dialog, a playlist file or the default list
    std::string title;   // tag title, else the given title, else the file part of the path
    std::string length;  // play length as "m:ss"
};

struct Playlist {
    std::vector<PlaylistEntry> entries;
    int current = -1;  // row of the current entry; -1 when there is none
};

// The one playlist of the running player.
inline Playlist thePlaylist;

int Count(const Playlist& list);
// Row of the current entry, -1 when none.
int Index(const Playlist& list);
PlaylistEntry* CurrentEntry(Playlist& list);

void ToFirst(Playlist& list);
void ToLast(Playlist& list);
// From none: the first entry. From the last entry: no move, and false.
bool ToNext(Playlist& list);
// From none: stays none. From the first entry: no move.
void ToPrevious(Playlist& list);
// Rows outside the list leave no current entry.
void ToRow(Playlist& list, int row);
void ResetCursor(Playlist& list);
// A new empty entry right after the current one (at the front when none), made current.
PlaylistEntry& Insert(Playlist& list);
// The entry before the removed one becomes current, or none when it was the first.
void DeleteCurrent(Playlist& list);
void Clear(Playlist& list);

// The text after the last "\" or "/" of a path.
std::string FilePart(const std::string& path);
