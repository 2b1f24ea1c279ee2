#include "playback/position.h"

#include <cmath>

#include "playback/audio_engine.h"
#include "playback/fader_scale.h"
#include "playback/level_meter.h"
#include "playback/player_state.h"
#include "playback/skin_hooks.h"
#include "playback/time_text.h"
#include "playback/transport.h"

int BytesPerSecond(std::uint32_t handle) {
    return ByteRate(static_cast<int>(AudioEngine::SampleRateHz(handle)),
                    static_cast<int>(AudioEngine::ChannelCount(handle)));
}

std::string PositionText() {
    playerState.positionBytes = AudioEngine::PositionBytes(playerState.channel);
    const double bytesPerSecond = BytesPerSecond(playerState.channel);
    return TimeText(playerState.positionBytes / bytesPerSecond);
}

void RefreshTimeDisplay() {
    ShowTimeText(PositionText());
}

void ResetTimeDisplay() {
    ShowTimeText(" 0:00.0");
}

int PositionPixelForPercent(int percent) {
    return PixelForValue(percent, 100, kPositionTravel);
}

int PositionKnobPixel(std::int32_t position, std::int32_t length) {
    const float percent = static_cast<float>(position) / static_cast<float>(length) * 100.0f;
    if (!std::isfinite(percent) || std::trunc(percent) == 100.0f) {
        return 0;
    }
    const int pixel = PositionPixelForPercent(static_cast<int>(std::nearbyint(percent)));
    const int last = kPositionTravel - 1;
    return pixel < 0 ? 0 : (pixel > last ? last : pixel);
}

void RefreshPositionFader() {
    if (playerState.playing != 1 || playerState.positionHeld == 1) {
        return;
    }
    DrawPositionKnob(PositionKnobPixel(playerState.positionBytes, playerState.trackLength));
}

void ResetPositionFader() {
    DrawPositionKnob(0);
}

void SeekToPercent(int percent) {
    if (playerState.playing != 1) {
        return;
    }
    playerState.trackLength = AudioEngine::LengthBytes(playerState.channel);
    const std::int64_t target = static_cast<std::int64_t>(playerState.trackLength) * percent / 100;
    AudioEngine::SetPositionBytes(playerState.channel, static_cast<std::int32_t>(target));
    ++seekCount;
}

void SeekOnRelease() {
    SeekToPercent(playerState.seekPercent);
    playerState.positionHeld = 0;
}

void SeekTo(std::int32_t bytes) {
    if (playerState.playing != 1) {
        return;
    }
    AudioEngine::SetPositionBytes(playerState.channel, bytes);
    playerState.positionBytes = AudioEngine::PositionBytes(playerState.channel);
    ++seekCount;
}

bool EndOfTrackTest() {
    if (playerState.playing != 1 || AudioEngine::LengthBytes(playerState.channel) !=
                                        AudioEngine::PositionBytes(playerState.channel)) {
        return false;
    }
    EndPlaying();
    ClearLevelMeter();
    ResetTimeDisplay();
    ResetPositionFader();
    return true;
}
