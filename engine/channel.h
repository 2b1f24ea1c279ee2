// One playable channel: its decoder pipeline, the frames decoded ahead, and the mixing state
// that the audio callback reads (volume, pan, slides, what was mixed when, peaks).
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>

#include "engine/decoder.h"
#include "engine/pipeline.h"
#include "engine/ring_buffer.h"

namespace engine {

enum class ChannelState { Stopped, Playing, Paused };

using Clock = std::chrono::steady_clock;

// A value gliding in a straight line from `from` to `to` over `seconds` from `start`, by the
// clock, so that a slide goes on whether or not the channel is being mixed.
struct Glide {
    float from = 0;
    float to = 0;
    Clock::time_point start{};
    double seconds = 0;
};

float GlideValue(const Glide& glide, Clock::time_point at);
void SetGlide(Glide& glide, float value);
void StartGlide(Glide& glide, float target, double seconds, Clock::time_point now);

// Channel frames [channelStart, channelStart + frames) went out at output frame globalStart.
struct MixSpan {
    uint64_t globalStart = 0;
    uint64_t channelStart = 0;
    uint32_t frames = 0;
};

// Peak of one short run of output frames, before volume and pan.
struct PeakSpan {
    uint64_t globalStart = 0;
    uint32_t frames = 0;
    float left = 0;
    float right = 0;
};

constexpr size_t kMixSpans = 32;
constexpr size_t kPeakSpans = 64;
constexpr uint32_t kPeakSpanFrames = 256;

struct Channel {
    // Fixed at creation.
    uint32_t handle = 0;
    uint32_t flags = 0;
    DecoderKind kind = DecoderKind::Wav;
    uint32_t rate = 0;
    uint32_t channels = 0;
    uint64_t lengthFrames = 0;
    std::string id3Block;
    bool hasMusicName = false;
    std::string musicName;

    // Decoding side, under decodeMutex (taken before the engine's lock, never after).
    std::mutex decodeMutex;
    Pipeline pipeline;
    RingBuffer ring;
    std::atomic<bool> decodeFinished{false};

    // Mixing side, under the engine's lock.
    ChannelState state = ChannelState::Stopped;
    bool atEnd = false;    // came to its natural end: the position reads the length
    bool drained = false;  // every frame has been mixed; the end comes once they are heard
    uint64_t drainGlobal = 0;
    Glide volume{1.0f, 1.0f, {}, 0};  // 0..1
    Glide pan{};                      // -1..1
    uint64_t seekBase = 0;            // input frame where the mixed frames start
    uint64_t mixedFrames = 0;         // output frames mixed since then
    std::array<MixSpan, kMixSpans> mixSpans{};
    size_t mixSpanCount = 0;
    std::array<PeakSpan, kPeakSpans> peakSpans{};
    size_t peakSpanCount = 0;
};

// The channel frame being heard at output frame `heard` (see MixSpan).
uint64_t HeardChannelFrame(const Channel& channel, uint64_t heard);
// Peak per side over the output frames (heard - window, heard], each 0..1 or more.
void PeakAround(const Channel& channel, uint64_t heard, uint64_t window, float& left, float& right);
// Forgets what was mixed, for a seek.
void ResetMixHistory(Channel& channel);

}  // namespace engine
