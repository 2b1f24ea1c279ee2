#pragma once
// The transport: loads a playlist row into the engine and plays it, pauses and resumes, stops,
// restarts, and releases the engine at exit. It owns the one playing channel.

// Fades out and releases the current channel, then loads the entry at row and plays it.
void LoadRow(int row);
void PlayPause();
void PauseResume();
// Acts only while playing.
void StopPlayback();
// The stop used by the playlist side, in any state.
void StopAndReset();
// Stop, then Play/Pause: reloads the selected row, or resumes from Paused.
void RestartPlayback();
// Stops the sound, releases the engine and asks the main loop to end.
void ShutdownPlayback();

// Lets the engine lower the channel's volume to 0 over `milliseconds` while the program goes on.
void FadeOut(unsigned milliseconds);
// Stops the channel and releases it.
void StopAndFree();
