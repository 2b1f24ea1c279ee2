#pragma once
// Gives the transport its drawing: the title strip, the Play/Pause and loop buttons' pictures and
// the position fader's knob, on the MainWindow's controls.

// Installs the calls of playback/skin_hooks.h; the MainWindow build runs it.
void InstallSkinHooks();
