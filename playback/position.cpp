#include "playback/position.h"

#include <algorithm>
#include <cmath>

#include "playback/audio_engine.h"
#include "playback/level_meter.h"
#include "playback/player_state_writer.h"
#include "playback/skin_hooks.h"
#include "playback/time_text.h"
#include "playback/transport.h"

int BytesPerSecond(std::uint32_t handle) {
    return ByteRate(static_cast<int>(AudioEngine::SampleRateHz(handle)),
                    static_cast<int>(AudioEngine::ChannelCount(handle)));
}

std::string PositionText() {
    WritablePlayerState().positionBytes = AudioEngine::PositionBytes(playerState.channel);
    const double bytesPerSecond = BytesPerSecond(playerState.channel);
    return TimeText(playerState.positionBytes / bytesPerSecond);
}

void RefreshTimeDisplay() {
    ShowTimeText(PositionText());
}

void ResetTimeDisplay() {
    ShowTimeText(" 0:00.0");
}

int PositionKnobPercent(std::int32_t position, std::int32_t length) {
    const float percent = static_cast<float>(position) / static_cast<float>(length) * 100.0f;
    if (!std::isfinite(percent) || std::trunc(percent) == 100.0f) {
        return 0;
    }
    // Past either end the knob stays at that end; the bound keeps the whole number in range.
    return static_cast<int>(std::nearbyint(std::clamp(percent, -1000.0f, 1000.0f)));
}

void RefreshPositionFader() {
    if (!IsPlaying() || playerState.positionHeld) {
        return;
    }
    ShowPositionPercent(PositionKnobPercent(playerState.positionBytes, playerState.trackLength));
}

void ResetPositionFader() {
    ShowPositionPercent(0);
}

void HoldPosition() {
    WritablePlayerState().positionHeld = true;
}

void HoldPositionAt(int percent) {
    PlayerState& state = WritablePlayerState();
    state.seekPercent = percent;
    state.positionHeld = true;
}

void LetPositionFollow() {
    WritablePlayerState().positionHeld = false;
}

void SeekToPercent(int percent) {
    if (!IsPlaying()) {
        return;
    }
    WritablePlayerState().trackLength = AudioEngine::LengthBytes(playerState.channel);
    const std::int64_t target = static_cast<std::int64_t>(playerState.trackLength) * percent / 100;
    AudioEngine::SetPositionBytes(playerState.channel, static_cast<std::int32_t>(target));
    ++seekCount;
}

void SeekOnRelease() {
    SeekToPercent(playerState.seekPercent);
    LetPositionFollow();
}

void SeekTo(std::int32_t bytes) {
    if (!IsPlaying()) {
        return;
    }
    AudioEngine::SetPositionBytes(playerState.channel, bytes);
    WritablePlayerState().positionBytes = AudioEngine::PositionBytes(playerState.channel);
    ++seekCount;
}

bool EndOfTrackTest() {
    if (!IsPlaying() || AudioEngine::LengthBytes(playerState.channel) !=
                            AudioEngine::PositionBytes(playerState.channel)) {
        return false;
    }
    EndPlaying();
    ClearLevelMeter();
    ResetTimeDisplay();
    ResetPositionFader();
    return true;
}
