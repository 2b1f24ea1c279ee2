#pragma once
// The playlist menu's Delete Song and Clear PlayList.

// Removes the selected row and its entry; playback goes on.
void DeleteSong();
// Asks, then empties the list and the playlist and stops playback.
void ClearPlaylist();
// The same, telling whether the answer was Yes and the playlist was cleared.
bool ClearPlaylistIfConfirmed();
