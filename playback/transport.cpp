/*
 * Takes the one channel in the shared record through loading, playing, pausing and release, with
 * playState deciding what each command does. Each stop runs through FadeOutAndStop, which holds up
 * the caller while the sound fades. LoadRow uses it too, so the old channel is released before its
 * number is overwritten.
 */
#include "playback/transport.h"

#include "platform/system.h"
#include "playback/audio_engine.h"
#include "playback/engine_file.h"
#include "playback/level_meter.h"
#include "playback/player_state_writer.h"
#include "playback/position.h"
#include "playback/skin_hooks.h"
#include "playlist/entry_text.h"
#include "playlist/playlist.h"

namespace {

constexpr unsigned kStreamFlags = BASS_STREAM_AUTOFREE;
constexpr unsigned kMusicFlags = BASS_MUSIC_AUTOFREE | BASS_MUSIC_PRESCAN | BASS_SAMPLE_SOFTWARE;

void ApplyVolumeAndBalance() {
    // The record keeps balance as 0-200 while the engine takes a pan around 0: 130 becomes 30.
    AudioEngine::SetVolumeAndPan(playerState.channel, playerState.volume,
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
    // The wait, not the fade, sets when the sound ends: LoadRow's 50 ms fade is cut after 35 ms.
    Sleep(waitMs);
    StopAndFree();
}

// A row LoadRow makes current: one of the list's and the playlist's.
bool InList(int row) {
    // The list and the playlist are counted separately, and a row must lie in both. The -1 of an
    // empty selection is refused here.
    return ListRowCount() != 0 && row >= 0 && row < Count(thePlaylist);
}

}  // namespace

void ResetPlayerState() {
    // Assigns into the existing record, so references to it stay valid. The channel number is lost
    // without a release, so stop playback first.
    WritablePlayerState() = PlayerState{};
}

void SetPlayState(PlayState state) {
    WritablePlayerState().playState = state;
    ShowPlayState(state);
}

void EndPlaying() {
    WritablePlayerState().playState = PlayState::Stopped;
}

int RowToPlay() {
    return SelectedRow();
}

void FadeOut(unsigned milliseconds) {
    AudioEngine::SlideVolume(playerState.channel, 0, milliseconds);
}

void StopAndFree() {
    AudioEngine::Stop(playerState.channel);
    AudioEngine::FreeChannel(playerState.channel);
}

void LoadRow(int row) {
    // Runs before the row is checked: a row outside the list still silences what was playing.
    FadeOutAndStop(50, 35, {false, false});
    ResetPositionFader();
    if (!InList(row)) {
        return;
    }
    // Must follow the InList check, because the current entry is dereferenced next.
    ToRow(thePlaylist, row);
    const PlaylistEntry& entry = *CurrentEntry(thePlaylist);
    PlayerState& state = WritablePlayerState();
    state.currentPath = entry.file;
    ShowTitle(entry.title, ShownLength(entry.length));
    if (state.currentPath.empty()) {
        return;
    }
    state.channel = AudioEngine::OpenStreamFile(state.currentPath, kStreamFlags);
    // A 0 from the stream open leads to a second try as a music module.
    if (state.channel == 0) {
        state.channel = AudioEngine::LoadMusicFile(state.currentPath, kMusicFlags);
    }
    state.trackLength = AudioEngine::LengthBytes(state.channel);
    // Set before Play so that the first sound has the right level; a muted player stays silent,
    // its volume being 0.
    ApplyVolumeAndBalance();
    AudioEngine::Play(state.channel);
    // Set even when both opens gave 0; EndOfTrackTest then treats the track as ended.
    SetPlayState(PlayState::Playing);
}

void PlayRow(int row) {
    LoadRow(row);
    SelectRow(row);
}

bool IsPlayableRow(int row) {
    // InList goes first so that a negative row never reaches the unsigned index.
    return InList(row) && !thePlaylist.entries[static_cast<std::size_t>(row)].file.empty();
}

bool CanPlay() {
    return playerState.playState != PlayState::Stopped || IsPlayableRow(RowToPlay());
}

void PlaySelectedRow() {
    WritablePlayerState().positionHeld = false;
    LoadRow(RowToPlay());
}

void PlayPause() {
    WritablePlayerState().positionHeld = false;
    if (playerState.playState == PlayState::Stopped) {
        LoadRow(RowToPlay());
    } else {
        PauseResume();
    }
}

void PauseResume() {
    if (IsPlaying()) {
        FadeOut(45);
        Sleep(45);
        AudioEngine::Pause(playerState.channel);
        SetPlayState(PlayState::Paused);
    } else {
        // The pause faded the channel to 0, so without this the resumed sound would stay silent.
        ApplyVolumeAndBalance();
        AudioEngine::Play(playerState.channel);
        SetPlayState(PlayState::Playing);
    }
}

void StopPlayback() {
    if (IsPlaying()) {
        StopEvenPaused();
    }
}

void StopEvenPaused() {
    if (playerState.playState == PlayState::Stopped) {
        return;
    }
    // Done before the fade so that the button changes without waiting for it.
    SetPlayState(PlayState::Stopped);
    FadeOutAndStop(45, 35, {true, true});
}

void StopAndReset() {
    SetPlayState(PlayState::Stopped);
    FadeOutAndStop(40, 40, {true, false});
    WritablePlayerState().positionHeld = false;
}

void RestartPlayback() {
    StopPlayback();
    PlayPause();
}

void ShutdownPlayback() {
    EndPlaying();
    // Waits longer than the fade, so the sound can reach silence before the engine is freed.
    FadeOutAndStop(100, 111, {true, false});
    ReleaseEngine();
    WritablePlayerState().exitRequested = true;
}

void ReleaseEngine() {
    // Freed before the unload, while the library can still be called.
    AudioEngine::Free();
    UnloadEngine();
}
