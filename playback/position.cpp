#include "playback/position.h"

#include <cmath>

#include "platform/picture_control.h"
#include "playback/audio_engine.h"
#include "playback/level_meter.h"
#include "playback/player_state.h"
#include "playback/skin_hooks.h"
#include "playback/time_text.h"
#include "skin/image_catalogue.h"

int BytesPerSecond(std::uint32_t handle) {
    std::uint32_t rate = 0;
    AudioEngine::BASS_ChannelGetAttributes(handle, &rate);
    EngineChannelInfo info{};
    AudioEngine::BASS_ChannelGetInfo(handle, &info);
    return ByteRate(static_cast<int>(rate), static_cast<int>(info.channels));
}

std::string PositionText() {
    playerState.positionBytes = AudioEngine::BASS_ChannelGetPosition(playerState.channel);
    const double bytesPerSecond = BytesPerSecond(playerState.channel);
    return TimeText(playerState.positionBytes / bytesPerSecond);
}

void ShowTimeText(const std::string& text) {
    for (size_t i = 0; i < text.size() && i < 7; ++i) {
        const BitmapHandle image = LookupSkinImage(TimeDigitImageId(text[i]));
        const WindowHandle digit = GetDlgItem(nullptr, 501 + static_cast<int>(i));
        if (image != nullptr && digit != nullptr) {
            Static_SetImage(digit, image);
        }
    }
}

void RefreshTimeDisplay() {
    ShowTimeText(PositionText());
}

void ResetTimeDisplay() {
    ShowTimeText(" 0:00.0");
}

int PositionPercentForPixel(int pixel) {
    return pixel * 100 / kPositionKnobTravel;
}

int PositionPixelForPercent(int percent) {
    if (percent == 0) {
        return 0;
    }
    return static_cast<int>(kPositionKnobTravel / (100.0 / percent));
}

int PositionKnobPixel(std::int32_t position, std::int32_t length) {
    const float percent = static_cast<float>(position) / static_cast<float>(length) * 100.0f;
    if (!std::isfinite(percent) || std::trunc(percent) == 100.0f) {
        return 0;
    }
    const int pixel = PositionPixelForPercent(static_cast<int>(std::nearbyint(percent)));
    return pixel < 0 ? 0 : (pixel > kPositionKnobTravel ? kPositionKnobTravel : pixel);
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

void SeekOnRelease() {
    if (playerState.playing == 1) {
        playerState.trackLength = AudioEngine::BASS_ChannelGetLength(playerState.channel);
        const std::int64_t target =
            static_cast<std::int64_t>(playerState.trackLength) * playerState.seekPercent / 100;
        AudioEngine::BASS_ChannelSetPosition(playerState.channel,
                                             static_cast<std::int32_t>(target));
        ++seekCount;
    }
    playerState.positionHeld = 0;
}

void SeekTo(std::int32_t bytes) {
    if (playerState.playing != 1) {
        return;
    }
    AudioEngine::BASS_ChannelSetPosition(playerState.channel, bytes);
    playerState.positionBytes = AudioEngine::BASS_ChannelGetPosition(playerState.channel);
    ++seekCount;
}

bool EndOfTrackTest() {
    if (playerState.playing != 1 || AudioEngine::BASS_ChannelGetLength(playerState.channel) !=
                                        AudioEngine::BASS_ChannelGetPosition(playerState.channel)) {
        return false;
    }
    playerState.playing = 0;
    ClearLevelMeter();
    ResetTimeDisplay();
    ResetPositionFader();
    return true;
}
