#pragma once
// Moving through the playlist: next, previous and random song, the advance at the end of a
// track, and the random and loop switches.

// A pseudo-random row from 0 to count - 1; 0 when count is 0. Repeats are allowed.
int RandomRow(int count);

void NextSong();
void PreviousSong();
void RandomSong();
// Run once when a track has ended.
void AdvanceAtEnd();
void ToggleRandom();
void ToggleLoop();
