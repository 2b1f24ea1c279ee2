#pragma once
// Gives playback its drawing on the MainWindow's controls (the title strip, the Play/Pause, loop
// and Mute buttons' pictures, the three faders' knobs, the time digits, the meter bars, the
// window's title) and the playlist window's list.

#include <string>

// Installs the calls of playback/skin_hooks.h; the MainWindow build runs it.
void InstallSkinHooks();

// What the title display shows now, its second text in brackets: "No file played" at start.
std::string TitleShown();
