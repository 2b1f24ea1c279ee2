#pragma once
// Moving through the playlist and shrinking it: next, previous and random song, the advance at
// the end of a track, the random and loop switches, deleting one entry and clearing the list.

// A pseudo-random row from 0 to count - 1; 0 when count is 0. Repeats are allowed.
int RandomRow(int count);

void NextSong();
void PreviousSong();
void RandomSong();
// Run once when a track has ended.
void AdvanceAtEnd();
void ToggleRandom();
void ToggleLoop();
// Removes the selected row and its entry; playback goes on.
void DeleteSong();
// Asks, then empties the list and the playlist and stops playback.
void ClearPlaylist();
// The same, telling whether the answer was Yes and the playlist was cleared.
bool ClearPlaylistIfConfirmed();
