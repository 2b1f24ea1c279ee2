#pragma once
// The play position: the time digits (ControlIds 501-507), the position fader's knob, the seek
// when a drag of that knob is let go, and the end-of-track test.

#include <cstdint>
#include <string>

// Bytes per second of the channel's decoded data; 0 when the engine does not know it.
int BytesPerSecond(std::uint32_t handle);
// Reads positionBytes and gives its time text, or empty text for a channel the engine does
// not know.
std::string PositionText();
// Each digit control shows the picture of its character; an empty text changes nothing.
void ShowTimeText(const std::string& text);
void RefreshTimeDisplay();
// " 0:00.0".
void ResetTimeDisplay();

// The position fader: knob pixels 0-163 for 0-100 %.
constexpr int kPositionKnobTravel = 163;
int PositionPercentForPixel(int pixel);
int PositionPixelForPercent(int percent);
// The knob pixel for a position of a length: 0 once the end is reached or the length is 0.
int PositionKnobPixel(std::int32_t position, std::int32_t length);
// Puts the knob where playback is, while playing and not held.
void RefreshPositionFader();
void ResetPositionFader();

// The release of a position drag: seeks to seekPercent of the track while playing.
void SeekOnRelease();
// Seeks the playing track to a byte position and reads positionBytes back; nothing while paused
// or stopped, as for the fader.
void SeekTo(std::int32_t bytes);
// Seeks made so far, so that others can tell that the position jumped.
inline unsigned seekCount = 0;

// True when the playing channel has come to its end (also once the engine has released it, or
// when the load made no channel); it then stops and resets the displays, before the playlist
// advances.
bool EndOfTrackTest();
