#pragma once
// PlayerState: the one record of the player's state, read by every part of the program.

#include <cstdint>
#include <string>

struct PlayerState {
    std::uint32_t channel =
        0;  // the current stream or music channel; 0 when the last load made none
    std::string currentPath;
    int playing = 0;  // playing and paused are never both 1: Stopped, Playing or Paused
    int paused = 0;
    int volume = 70;    // 0-100; 0 while muted
    int balance = 100;  // pan plus 100
    int muted = 0;
    int volumeBeforeMute = 0;
    int randomOrder = 0;
    int loopPlaylist = 0;
    int currentRow = 0;              // the row most recently chosen by a command
    std::int32_t trackLength = 0;    // byte length, low 32 bits
    std::int32_t positionBytes = 0;  // byte position read at this tick
    int positionHeld = 0;            // while 1 the position fader does not follow playback
    int seekPercent = 0;
    int playlistShown = 0;
    int infoShown = 0;
    int alwaysOnTop = 91;  // 91 off, 90 on
    int exitRequested = 0;
};

inline PlayerState playerState;
