#include "playback/transport.h"

#include "platform/system.h"
#include "playback/audio_engine.h"
#include "playback/engine_file.h"
#include "playback/level_meter.h"
#include "playback/player_state.h"
#include "playback/position.h"
#include "playback/skin_hooks.h"
#include "playlist/list_window.h"
#include "playlist/playlist.h"

namespace {

constexpr unsigned kStreamFlags = BASS_STREAM_AUTOFREE;
constexpr unsigned kMusicFlags = BASS_MUSIC_AUTOFREE | BASS_MUSIC_PRESCAN | BASS_SAMPLE_SOFTWARE;

void ApplyVolumeAndBalance() {
    AudioEngine::BASS_ChannelSetAttributes(playerState.channel, -1, playerState.volume,
                                           playerState.balance - 100);
}

}  // namespace

void FadeOut(unsigned milliseconds) {
    AudioEngine::BASS_ChannelSlideAttributes(playerState.channel, -1, 0, -101, milliseconds);
}

void StopAndFree() {
    AudioEngine::BASS_ChannelStop(playerState.channel);
    AudioEngine::BASS_StreamFree(playerState.channel);
}

void LoadRow(int row) {
    FadeOut(50);
    ClearLevelMeter();
    Sleep(35);
    StopAndFree();
    ResetPositionFader();
    if (ListRowCount() == 0 || row < 0 || row >= Count(thePlaylist)) {
        return;
    }
    ToRow(thePlaylist, row);
    const PlaylistEntry& entry = *CurrentEntry(thePlaylist);
    playerState.currentPath = entry.file;
    ShowTitle(entry.title, entry.length);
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
    playerState.playing = 1;
    playerState.paused = 0;
    ShowPlayPausePicture(kPicturePlaying);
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
        playerState.playing = 0;
        playerState.paused = 1;
        ShowPlayPausePicture(kPicturePaused);
    } else {
        ApplyVolumeAndBalance();
        AudioEngine::BASS_ChannelPlay(playerState.channel, false);
        playerState.playing = 1;
        playerState.paused = 0;
        ShowPlayPausePicture(kPicturePlaying);
    }
}

void StopPlayback() {
    if (playerState.playing != 1) {
        return;
    }
    ShowPlayPausePicture(kPictureStopped);
    playerState.playing = 0;
    playerState.paused = 0;
    FadeOut(45);
    ClearLevelMeter();
    ResetTimeDisplay();
    ResetPositionFader();
    Sleep(35);
    StopAndFree();
}

void StopAndReset() {
    ShowPlayPausePicture(kPictureStopped);
    playerState.playing = 0;
    playerState.paused = 0;
    FadeOut(40);
    ClearLevelMeter();
    ResetTimeDisplay();
    Sleep(40);
    StopAndFree();
    playerState.positionHeld = 0;
}

void RestartPlayback() {
    StopPlayback();
    PlayPause();
}

void ShutdownPlayback() {
    playerState.playing = 0;
    FadeOut(100);
    ClearLevelMeter();
    ResetTimeDisplay();
    Sleep(111);
    StopAndFree();
    AudioEngine::BASS_Free();
    UnloadEngine();
    playerState.exitRequested = 1;
}
