/*
 * Converts the current channel's byte position into time text, a knob percent and microseconds,
 * and turns percents and times back into seeks. ReadPlaybackPosition stores the engine's position
 * in the shared state; the fader, MillisecondsToTrackEnd and PlaybackMicroseconds work from that
 * stored value, so it has to be read first. Seeks act only while playing and raise seekCount.
 */
#include "playback/position.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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
    ReadPlaybackPosition();
    // Held as a double so that a rate of 0 gives infinity or NaN, which TimeText turns into empty
    // text; an integer division would also lose the tenths.
    const double bytesPerSecond = BytesPerSecond(playerState.channel);
    return TimeText(playerState.positionBytes / bytesPerSecond);
}

void RefreshTimeDisplay() {
    ShowTimeText(PositionText());
}

void ReadPlaybackPosition() {
    WritablePlayerState().positionBytes = AudioEngine::PositionBytes(playerState.channel);
}

int MillisecondsToTrackEnd() {
    const int bytesPerSecond = BytesPerSecond(playerState.channel);
    if (!IsPlaying() || bytesPerSecond <= 0) {
        return -1;
    }
    // Widened before subtracting; a position past the length counts as nothing left.
    const std::int64_t left = std::max<std::int64_t>(
        std::int64_t{playerState.trackLength} - playerState.positionBytes, 0);
    // With 88200 bytes left at 176400 bytes per second this gives 500 ms. The cap comes before the
    // cast, which could not hold a larger value.
    return static_cast<int>(std::min<std::int64_t>(left * 1000 / bytesPerSecond, INT32_MAX));
}

void ResetTimeDisplay() {
    ShowTimeText(" 0:00.0");
}

int PositionKnobPercent(std::int32_t position, std::int32_t length) {
    const float percent = static_cast<float>(position) / static_cast<float>(length) * 100.0f;
    // A length of 0 gives NaN or infinity, which must not reach the integer cast. Only a whole
    // part of 100 counts as the end: 99.6 passes and rounds to 100, while exactly 100 gives 0.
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
    // Multiplied in 64 bits and before dividing: half of 2000000000 bytes passes through
    // 100000000000, which 32 bits cannot hold.
    const std::int64_t target = static_cast<std::int64_t>(playerState.trackLength) * percent / 100;
    AudioEngine::SetPositionBytes(playerState.channel, static_cast<std::int32_t>(target));
    // positionBytes keeps its earlier value until the next ReadPlaybackPosition, unlike after
    // SeekTo.
    ++seekCount;
}

void SeekOnRelease() {
    SeekToPercent(playerState.seekPercent);
    // Reached even when SeekToPercent returned early, so a release while paused still frees the
    // knob.
    LetPositionFollow();
}

void SeekTo(std::int32_t bytes) {
    if (!IsPlaying()) {
        return;
    }
    AudioEngine::SetPositionBytes(playerState.channel, bytes);
    // Asks the engine instead of storing the requested bytes, so the record holds the position it
    // really reports.
    WritablePlayerState().positionBytes = AudioEngine::PositionBytes(playerState.channel);
    ++seekCount;
}

std::int64_t BytesToMicroseconds(std::int64_t bytes, int bytesPerSecond) {
    if (bytes < 0 || bytesPerSecond <= 0) {
        return 0;
    }
    // The product is formed as a double because bytes times a million could overflow 64 bits.
    return static_cast<std::int64_t>(static_cast<double>(bytes) * 1e6 / bytesPerSecond);
}

namespace {

// A byte position of the loaded track as a time; 0 while stopped.
std::int64_t LoadedMicroseconds(std::int32_t bytes) {
    if (playerState.playState == PlayState::Stopped) {
        return 0;
    }
    return BytesToMicroseconds(bytes, BytesPerSecond(playerState.channel));
}

}  // namespace

std::int64_t PlaybackMicroseconds() {
    return LoadedMicroseconds(playerState.positionBytes);
}

std::int64_t PlaybackMicrosecondsNow() {
    // Leaves positionBytes alone, so the tick's other readers still agree with each other.
    return LoadedMicroseconds(AudioEngine::PositionBytes(playerState.channel));
}

bool SeekToMicroseconds(std::int64_t target) {
    const int bytesPerSecond = BytesPerSecond(playerState.channel);
    // True here also covers an unknown rate, so true does not prove that a seek was made.
    if (!IsPlaying() || bytesPerSecond <= 0) {
        return true;
    }
    if (target > BytesToMicroseconds(playerState.trackLength, bytesPerSecond)) {
        return false;
    }
    const double bytes =
        static_cast<double>(std::max<std::int64_t>(target, 0)) * bytesPerSecond / 1e6;
    SeekTo(static_cast<std::int32_t>(bytes));
    return true;
}

void SeekWithinTrack(std::int64_t offset) {
    // Never negative, so the clamp's bounds stay in order; and since SeekToMicroseconds computes
    // the same end, a clamped target is not refused as past it.
    const std::int64_t length =
        BytesToMicroseconds(playerState.trackLength, BytesPerSecond(playerState.channel));
    SeekToMicroseconds(std::clamp<std::int64_t>(PlaybackMicrosecondsPlus(offset), 0, length));
}

std::int64_t PlaybackMicrosecondsPlus(std::int64_t offset) {
    std::int64_t target = 0;
    // A sum overflows only when both parts have the same sign, so the offset's sign tells which
    // limit was passed.
    if (__builtin_add_overflow(PlaybackMicroseconds(), offset, &target)) {
        return offset > 0 ? INT64_MAX : INT64_MIN;
    }
    return target;
}

bool EndOfTrackTest() {
    if (!IsPlaying() || AudioEngine::LengthBytes(playerState.channel) !=
                            AudioEngine::PositionBytes(playerState.channel)) {
        return false;
    }
    // Clears the playing state first, so the next test returns false and one end is reported once.
    EndPlaying();
    ClearLevelMeter();
    ResetTimeDisplay();
    ResetPositionFader();
    return true;
}
