#pragma once
// PlayerState: the one record of what plays and how it sounds. Every layer reads it through
// `playerState`; only playback/ changes it (playback/player_state_writer.h), so that a field
// is written where its meaning lives.

#include <cstdint>
#include <string>

enum class PlayState { Stopped, Playing, Paused };

struct PlayerState {
    std::uint32_t channel =
        0;  // the current stream or music channel; 0 when the last load made none
    std::string currentPath;
    PlayState playState = PlayState::Stopped;  // written by the transport alone
    int volume = 70;                           // 0-100; 0 while muted
    int balance = 100;                         // pan plus 100
    bool muted = false;
    int volumeBeforeMute = 0;
    bool randomOrder = false;
    bool loopPlaylist = false;
    std::int32_t trackLength = 0;    // byte length, low 32 bits
    std::int32_t positionBytes = 0;  // byte position read at this tick
    bool positionHeld = false;       // while set the position fader does not follow playback
    int seekPercent = 0;             // where a position drag would seek to, 0-100
    bool exitRequested = false;
};

extern const PlayerState& playerState;

inline bool IsPlaying() {
    return playerState.playState == PlayState::Playing;
}
