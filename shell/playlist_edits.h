#pragma once
// The playlist menu's Delete Song and Clear PlayList, and the list's refresh after the playlist
// grew or was replaced.

// Empties the list and fills it from the playlist again. The cursor then rests on the last entry,
// as after every walk over the whole list: Next from there wraps to the first entry.
void RefreshList();

// Removes the selected row and its entry; playback goes on.
void DeleteSong();
// Asks, then empties the list and the playlist and stops playback.
void ClearPlaylist();
// The same, telling whether the answer was Yes and the playlist was cleared.
bool ClearPlaylistIfConfirmed();
