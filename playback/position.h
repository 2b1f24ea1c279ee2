#pragma once
// The play position: the time digits, the position fader's knob, seeking, and the end-of-track
// test.

#include <cstdint>
#include <string>

// Bytes per second of the channel's decoded data; 0 when the engine does not know it.
int BytesPerSecond(std::uint32_t handle);
// Reads positionBytes and gives its time text, or empty text for a channel the engine does
// not know.
std::string PositionText();
void RefreshTimeDisplay();
// Reads positionBytes as RefreshTimeDisplay does, showing nothing: while no window shows it.
void ReadPlaybackPosition();
// How long until the playing track's end is heard, from the position read at this tick, in
// milliseconds; -1 when nothing plays or the engine does not know the rate.
int MillisecondsToTrackEnd();
// " 0:00.0".
void ResetTimeDisplay();

// The position fader's percent for a position of a length, rounded to the nearest (ties to
// even): 0 once the end is reached or the length is 0.
int PositionKnobPercent(std::int32_t position, std::int32_t length);
// Puts the knob where playback is, while playing and not held.
void RefreshPositionFader();
void ResetPositionFader();

// A position drag: the press holds the knob, each move keeps the percent it would seek to, and
// any other fader's drag lets it follow playback again.
void HoldPosition();
void HoldPositionAt(int percent);
void LetPositionFollow();

// Seeks the playing track to a percent of its length, read afresh; nothing while paused or
// stopped.
void SeekToPercent(int percent);
// The release of a position drag: seeks to seekPercent of the track while playing, and lets
// the knob follow playback again.
void SeekOnRelease();
// Seeks the playing track to a byte position and reads positionBytes back; nothing while paused
// or stopped, as for the fader.
void SeekTo(std::int32_t bytes);
// Bytes at a byte rate as microseconds; 0 for a negative count or an unknown rate.
std::int64_t BytesToMicroseconds(std::int64_t bytes, int bytesPerSecond);
// Where playback is, as read at this tick, in microseconds; 0 while stopped.
std::int64_t PlaybackMicroseconds();
// Where playback is at this moment, asked of the engine, in microseconds; 0 while stopped.
std::int64_t PlaybackMicrosecondsNow();
// Seeks the playing track to a time in it, before its start meaning the start. Nothing while
// paused or stopped, as for the fader, nor for a time past the track's end: false then.
bool SeekToMicroseconds(std::int64_t target);
// Seeks by an offset from where playback is, kept within the track, as a drag of the position
// fader to there would: nothing while paused or stopped; past the end, the end.
void SeekWithinTrack(std::int64_t offset);
// The time an offset from where playback is leads to, back or forward; offsets of any size,
// never wrapping around.
std::int64_t PlaybackMicrosecondsPlus(std::int64_t offset);

// Seeks made so far, so that others can tell that the position jumped.
inline unsigned seekCount = 0;

// True when the playing channel has come to its end (also once the engine has released it, or
// when the load made no channel); it then stops and resets the displays, before the playlist
// advances.
bool EndOfTrackTest();
