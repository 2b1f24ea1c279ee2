#pragma once
// Volume, mute and balance: what the two faders' drags set, the Mute toggle with the
// MainWindow's title, and the balance reset.

#include <string>

// Mutes with a 50 ms fade to 0, or fades back to the volume from before.
void ToggleMute();
void ResetBalance();

// A volume drag's move to a value (0-100) and its release; the fader's knob is the drag's.
void DragVolumeTo(int volume);
void VolumeDragRelease();
// A volume (0-100) chosen away from the fader: as a drag that ends there, the knob shown at it.
void SetVolume(int volume);
// A balance drag's move to a value (0-200, pan plus 100).
void DragBalanceTo(int balance);

// The MainWindow's title for a volume: "Current Volume: 70", or "Current Volume: muted".
std::string VolumeTitle(int volume, bool muted);
