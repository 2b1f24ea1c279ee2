#include "playback/transport.h"

#include "platform/system.h"
#include "playback/audio_engine.h"
#include "playback/engine_file.h"
#include "playback/level_meter.h"
#include "playback/player_state.h"
#include "playback/position.h"
#include "playback/skin_hooks.h"
#include "playlist/entry_text.h"
#include "playlist/playlist.h"

namespace {

constexpr unsigned kStreamFlags = BASS_STREAM_AUTOFREE;
constexpr unsigned kMusicFlags = BASS_MUSIC_AUTOFREE | BASS_MUSIC_PRESCAN | BASS_SAMPLE_SOFTWARE;

void ApplyVolumeAndBalance() {
    AudioEngine::BASS_ChannelSetAttributes(playerState.channel, -1, playerState.volume,
                                           playerState.balance - 100);
}

// Which displays a stop puts back to their start while the sound fades.
struct StopResets {
    bool timeDisplay;
    bool positionKnob;
};

// Every stop: the sound fades over fadeMs and the meter empties, then after waitMs the channel
// is stopped and released.
void FadeOutAndStop(unsigned fadeMs, unsigned waitMs, StopResets resets) {
    FadeOut(fadeMs);
    ClearLevelMeter();
    if (resets.timeDisplay) {
        ResetTimeDisplay();
    }
    if (resets.positionKnob) {
        ResetPositionFader();
    }
    Sleep(waitMs);
    StopAndFree();
}

}  // namespace

void SetPlayState(PlayState state) {
    playerState.playing = state == PlayState::Playing ? 1 : 0;
    playerState.paused = state == PlayState::Paused ? 1 : 0;
    ShowPlayPausePicture(state == PlayState::Playing  ? kPicturePlaying
                         : state == PlayState::Paused ? kPicturePaused
                                                      : kPictureStopped);
}

void EndPlaying() {
    playerState.playing = 0;
}

void FadeOut(unsigned milliseconds) {
    AudioEngine::BASS_ChannelSlideAttributes(playerState.channel, -1, 0, -101, milliseconds);
}

void StopAndFree() {
    AudioEngine::BASS_ChannelStop(playerState.channel);
    AudioEngine::BASS_StreamFree(playerState.channel);
}

void LoadRow(int row) {
    FadeOutAndStop(50, 35, {false, false});
    ResetPositionFader();
    if (ListRowCount() == 0 || row < 0 || row >= Count(thePlaylist)) {
        return;
    }
    ToRow(thePlaylist, row);
    const PlaylistEntry& entry = *CurrentEntry(thePlaylist);
    playerState.currentPath = entry.file;
    ShowTitle(entry.title, ShownLength(entry.length));
    if (playerState.currentPath.empty()) {
        return;
    }
    playerState.channel =
        AudioEngine::BASS_StreamCreateFile(false, playerState.currentPath, 0, 0, kStreamFlags);
    if (playerState.channel == 0) {
        playerState.channel =
            AudioEngine::BASS_MusicLoad(false, playerState.currentPath, 0, 0, kMusicFlags, 0);
    }
    playerState.trackLength = AudioEngine::BASS_ChannelGetLength(playerState.channel);
    ApplyVolumeAndBalance();
    AudioEngine::BASS_ChannelPlay(playerState.channel, false);
    SetPlayState(PlayState::Playing);
}

void PlayPause() {
    playerState.positionHeld = 0;
    if (playerState.playing == 0 && playerState.paused == 0) {
        playerState.currentRow = SelectedRow();
        LoadRow(playerState.currentRow);
    } else {
        PauseResume();
    }
}

void PauseResume() {
    if (playerState.playing == 1) {
        FadeOut(45);
        Sleep(45);
        AudioEngine::BASS_ChannelPause(playerState.channel);
        SetPlayState(PlayState::Paused);
    } else {
        ApplyVolumeAndBalance();
        AudioEngine::BASS_ChannelPlay(playerState.channel, false);
        SetPlayState(PlayState::Playing);
    }
}

void StopPlayback() {
    if (playerState.playing != 1) {
        return;
    }
    SetPlayState(PlayState::Stopped);
    FadeOutAndStop(45, 35, {true, true});
}

void StopAndReset() {
    SetPlayState(PlayState::Stopped);
    FadeOutAndStop(40, 40, {true, false});
    playerState.positionHeld = 0;
}

void RestartPlayback() {
    StopPlayback();
    PlayPause();
}

void ShutdownPlayback() {
    EndPlaying();
    FadeOutAndStop(100, 111, {true, false});
    ReleaseEngine();
    playerState.exitRequested = 1;
}

void ReleaseEngine() {
    AudioEngine::BASS_Free();
    UnloadEngine();
}
