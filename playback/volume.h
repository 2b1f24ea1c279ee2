#pragma once
// Volume, mute and balance: the two faders' drag actions, the Mute toggle with the MainWindow's
// title, and the balance reset. The faders are 85 pixels wide with a 12-pixel knob: offsets 0-72.

#include <string>

inline constexpr int kVolumeTravel = 73;
inline constexpr int kBalanceTravel = 73;

// Mutes with a 50 ms fade to 0, or fades back to the volume from before.
void ToggleMute();
void ResetBalance();

// A drag's move to a knob offset, and its release.
void VolumeDragMove(int offset);
void VolumeDragRelease();
// A volume (0-100) chosen away from the fader, by the desktop's media controls: as a drag that
// ends there, but the value is kept exactly rather than rounded to a knob pixel.
void SetVolume(int volume);
void BalanceDragMove(int offset);

// The MainWindow's title for a volume: "Current Volume: 70", or "Current Volume: muted".
std::string VolumeTitle(int volume, bool muted);
