/*
 * Keeps three places in step for volume and balance: the engine's channel, the shared record and
 * the skin's controls. The drag functions leave the knob alone, and SetVolume and SetBalance build
 * on the same steps and then move it. Muting stores a volume of 0, so the earlier one is kept
 * aside in volumeBeforeMute.
 */
#include "playback/volume.h"

#include <algorithm>

#include "playback/audio_engine.h"
#include "playback/player_state_writer.h"
#include "playback/skin_hooks.h"

namespace {

constexpr unsigned kMuteFade = 50;
constexpr int kBalanceMiddle = 100;  // pan 0

void SetChannelPan(int pan) {
    AudioEngine::SetPan(playerState.channel, pan);
}

void SlideChannelVolume(int volume) {
    AudioEngine::SlideVolume(playerState.channel, volume, kMuteFade);
}

// The volume heard; a muted player given a volume shows the Mute button normal.
void ApplyVolume(int volume) {
    WritablePlayerState().volume = volume;
    AudioEngine::SetVolume(playerState.channel, volume);
    // Only the picture changes here; the muted flag lasts until VolumeDragRelease clears it.
    if (volume > 0 && playerState.muted) {
        ShowMuteButtonNormal();
    }
}

}  // namespace

std::string VolumeTitle(int volume, bool muted) {
    return "Current Volume: " + (muted ? std::string("muted") : std::to_string(volume));
}

void ToggleMute() {
    PlayerState& state = WritablePlayerState();
    if (!state.muted) {
        // Saved before volume is zeroed below: 70 is kept here, and the next toggle fades back to
        // 70.
        state.volumeBeforeMute = state.volume;
        SlideChannelVolume(0);
        ShowVolume(0);
        state.volume = 0;
        SetMainTitle(VolumeTitle(0, true));
        state.muted = true;
    } else {
        const int restored = state.volumeBeforeMute;
        SlideChannelVolume(restored);
        ShowVolume(restored);
        state.volume = restored;
        SetMainTitle(VolumeTitle(restored, false));
        state.muted = false;
    }
}

void ResetBalance() {
    SetChannelPan(0);
    ShowBalance(kBalanceMiddle);
    WritablePlayerState().balance = kBalanceMiddle;
}

void DragVolumeTo(int volume) {
    ApplyVolume(volume);
}

void VolumeDragRelease() {
    WritablePlayerState().muted = false;
}

void SetVolume(int volume) {
    ApplyVolume(volume);
    ShowVolume(volume);
    VolumeDragRelease();
}

void DragBalanceTo(int balance) {
    WritablePlayerState().balance = balance;
    SetChannelPan(balance - 100);
}

void SetBalance(int balance) {
    DragBalanceTo(balance);
    ShowBalance(balance);
}

void StepVolume(int step) {
    // Steps from 0 while muted, not from the saved volume: a step of 5 gives 5 and ends the mute.
    // From 98 it gives 100.
    const int volume = std::clamp(playerState.volume + step, 0, 100);
    SetVolume(volume);
    SetMainTitle(VolumeTitle(volume, false));
}
