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
// A balance chosen away from the fader: as a drag to it, the knob shown at it.
void SetBalance(int balance);
// The volume moved by a step from where it is, kept within 0-100, as a drag to there would
// leave it; the MainWindow's title tells the new volume.
void StepVolume(int step);

// The MainWindow's title for a volume: "Current Volume: 70", or "Current Volume: muted".
std::string VolumeTitle(int volume, bool muted);
