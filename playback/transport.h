#pragma once
// The transport: loads a playlist row into the engine and plays it, pauses and resumes, stops,
// restarts, and releases the engine at exit. It owns the one playing channel and is the only
// writer of the play state.

#include "playback/player_state.h"

// The start values of every field (volume 70, balance 100, stopped, nothing loaded).
void ResetPlayerState();

// Sets the play state and shows the Play/Pause button's picture for it.
void SetPlayState(PlayState state);
// Stopped, and the picture stays: the track ran out, or the player is going.
void EndPlaying();

// The row Play starts from Stopped: the list's selected row, -1 for none.
int RowToPlay();

// Fades out and releases the current channel, then loads the entry at row and plays it.
void LoadRow(int row);
// LoadRow, then the row is selected, as every command that starts a row leaves it.
void PlayRow(int row);
// True when LoadRow would play the row: one inside the list and the playlist, with a file.
bool IsPlayableRow(int row);
// True when Play would start or resume something: playing, paused, or a playable row to play.
bool CanPlay();
// Loads and plays the row to play, the position fader following playback again: a double
// click on a row.
void PlaySelectedRow();
void PlayPause();
void PauseResume();
// Acts only while playing.
void StopPlayback();
// The same stop from Paused too, as the desktop's media controls promise.
void StopEvenPaused();
// The stop used by the playlist side, in any state.
void StopAndReset();
// Stop, then Play/Pause: reloads the selected row, or resumes from Paused.
void RestartPlayback();
// Stops the sound, releases the engine and asks the main loop to end.
void ShutdownPlayback();
// Frees the engine and unloads its library; nothing happens when none is loaded.
void ReleaseEngine();

// Lets the engine lower the channel's volume to 0 over `milliseconds` while the program goes on.
void FadeOut(unsigned milliseconds);
// Stops the channel and releases it.
void StopAndFree();
