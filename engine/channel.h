// One playable channel: its decoder pipeline, the frames decoded ahead, and the mixing state
// that the audio callback reads (volume, pan, slides, what was mixed when, peaks).
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "engine/decoder.h"
#include "engine/pipeline.h"
#include "engine/ring_buffer.h"

namespace engine {

enum class PlayState { Stopped, Playing, Paused };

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
    PlayState state = PlayState::Stopped;
    bool atEnd = false;    // came to its natural end: the position reads the length
    bool drained = false;  // every frame has been mixed; the end comes once they are heard
    uint64_t drainGlobal = 0;
    float volume = 1.0f;
    float volumeTarget = 1.0f;
    float volumeStep = 0.0f;  // per output frame while sliding
    float pan = 0.0f;
    float panTarget = 0.0f;
    float panStep = 0.0f;
    uint64_t seekBase = 0;     // input frame where the mixed frames start
    uint64_t mixedFrames = 0;  // output frames mixed since then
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
