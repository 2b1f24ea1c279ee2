#include "playback/volume.h"

#include "playback/audio_engine.h"
#include "playback/fader_scale.h"
#include "playback/player_state.h"
#include "playback/skin_hooks.h"

namespace {

constexpr unsigned kMuteFade = 50;
constexpr int kBalanceMiddle = 36;  // the knob offset of balance 100

void SetChannelVolume(int volume) {
    AudioEngine::SetVolume(playerState.channel, volume);
}

void SetChannelPan(int pan) {
    AudioEngine::SetPan(playerState.channel, pan);
}

void SlideChannelVolume(int volume) {
    AudioEngine::SlideVolume(playerState.channel, volume, kMuteFade);
}

// The volume heard and its knob; a muted player given a volume shows the Mute button normal.
void ApplyVolume(int volume, int knob) {
    playerState.volume = volume;
    SetChannelVolume(volume);
    DrawVolumeKnob(knob);
    if (volume > 0 && playerState.muted == 1) {
        ShowMuteButtonNormal();
    }
}

}  // namespace

std::string VolumeTitle(int volume, bool muted) {
    return "Current Volume: " + (muted ? std::string("muted") : std::to_string(volume));
}

void ToggleMute() {
    if (playerState.muted == 0) {
        playerState.volumeBeforeMute = playerState.volume;
        SlideChannelVolume(0);
        DrawVolumeKnob(0);
        playerState.volume = 0;
        SetMainTitle(VolumeTitle(0, true));
        playerState.muted = 1;
    } else {
        const int restored = playerState.volumeBeforeMute;
        SlideChannelVolume(restored);
        DrawVolumeKnob(PixelForValue(restored, 100, kVolumeTravel));
        playerState.volume = restored;
        SetMainTitle(VolumeTitle(restored, false));
        playerState.muted = 0;
    }
}

void ResetBalance() {
    SetChannelPan(0);
    DrawBalanceKnob(kBalanceMiddle);
    playerState.balance = 100;
}

void VolumeDragMove(int offset) {
    ApplyVolume(ValueForPixel(offset, 100, kVolumeTravel), offset);
}

void VolumeDragRelease() {
    playerState.muted = 0;
}

void SetVolume(int volume) {
    ApplyVolume(volume, PixelForValue(volume, 100, kVolumeTravel));
    VolumeDragRelease();
}

void BalanceDragMove(int offset) {
    playerState.balance = ValueForPixel(offset, 200, kBalanceTravel);
    SetChannelPan(playerState.balance - 100);
    DrawBalanceKnob(offset);
}
