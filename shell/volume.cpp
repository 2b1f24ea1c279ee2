/*
 * Keeps the volume and balance in playerState, the audio channel and the two drawn faders in step.
 * Drags arrive as pixel offsets and become values, while SetVolume and unmuting start from a value
 * and work out the pixel. During a volume drag the mute flag stays set and only the button's
 * picture changes; VolumeDragRelease clears the flag.
 */
#include "shell/volume.h"

#include <string>

#include "playback/audio_engine.h"
#include "playback/player_state.h"
#include "skin/fader_bar.h"
#include "skin/image_button.h"
#include "skin/windows.h"

namespace {

constexpr int kMuteButton = 15;

// Images 47 and 48 are the track and knob, 49 receives the composed bar and control 50 shows it.
void DrawVolumeFader(int offset) {
    DrawFaderBar(47, 48, 49, 50, offset, kHorizontalAxis);
}

void DrawBalanceFader(int offset) {
    DrawFaderBar(51, 52, 53, 54, offset, kHorizontalAxis);
}

}  // namespace

void ShowVolumeTitle(int volume, bool muted) {
    const std::string value = muted ? std::string("muted") : std::to_string(volume);
    SetWindowText(skinWindows.main, "Current Volume: " + value);
}

void ToggleMute() {
    if (playerState.muted == 0) {
        // Saved before the volume is zeroed, because unmuting restores from it: 70 becomes 0 and
        // later 70 again.
        playerState.volumeBeforeMute = playerState.volume;
        AudioEngine::BASS_ChannelSlideAttributes(playerState.channel, -1, 0, -101, 50);
        DrawVolumeFader(0);
        playerState.volume = 0;
        ShowVolumeTitle(0, true);
        playerState.muted = 1;
    } else {
        const int restored = playerState.volumeBeforeMute;
        AudioEngine::BASS_ChannelSlideAttributes(playerState.channel, -1, restored, -101, 50);
        DrawVolumeFader(PixelForValue(restored, 100, kVolumeTravel));
        playerState.volume = restored;
        ShowVolumeTitle(restored, false);
        playerState.muted = 0;
    }
}

void ResetBalance() {
    AudioEngine::BASS_ChannelSetAttributes(playerState.channel, -1, -1, 0);
    DrawBalanceFader(36);
    playerState.balance = 100;
}

void VolumeDragMove(int offset) {
    playerState.volume = ValueForPixel(offset, 100, kVolumeTravel);
    AudioEngine::BASS_ChannelSetAttributes(playerState.channel, -1, playerState.volume, -101);
    DrawVolumeFader(offset);
    if (playerState.volume > 0 && playerState.muted == 1) {
        ShowButtonSlot(ControlById(kMuteButton), 1);
    }
}

void VolumeDragRelease() {
    playerState.muted = 0;
}

void SetVolume(int volume) {
    playerState.volume = volume;
    AudioEngine::BASS_ChannelSetAttributes(playerState.channel, -1, volume, -101);
    DrawVolumeFader(PixelForValue(volume, 100, kVolumeTravel));
    if (volume > 0 && playerState.muted == 1) {
        ShowButtonSlot(ControlById(kMuteButton), 1);
    }
    // Comes last, since the test above needs the old mute flag.
    VolumeDragRelease();
}

void BalanceDragMove(int offset) {
    playerState.balance = ValueForPixel(offset, 200, kBalanceTravel);
    // The stored balance is centred on 100 and the engine's pan on 0, so a stored 150 is sent as
    // 50.
    AudioEngine::BASS_ChannelSetAttributes(playerState.channel, -1, -1, playerState.balance - 100);
    DrawBalanceFader(offset);
}
