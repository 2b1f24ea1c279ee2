/*
 * Works out what a channel sounds like at a given moment: the value of a slide by the clock, and
 * the position and peaks at an output frame from the history of what was mixed. That history is
 * two rings whose counts keep growing while the slot is the count modulo the size. Nothing here
 * locks; the caller holds the engine's lock.
 */
#include "engine/channel.h"

#include <algorithm>

namespace engine {

float GlideValue(const Glide& glide, Clock::time_point at) {
    if (glide.seconds <= 0) {
        return glide.to;
    }
    // A slide from 1 to 0 over 2 s is at 0.75 after 0.5 s.
    double done = std::chrono::duration<double>(at - glide.start).count() / glide.seconds;
    done = std::clamp(done, 0.0, 1.0);
    return static_cast<float>(glide.from + (glide.to - glide.from) * done);
}

void SetGlide(Glide& glide, float value) {
    glide.from = glide.to = value;
    glide.seconds = 0;
}

void StartGlide(Glide& glide, float target, double seconds, Clock::time_point now) {
    // Must come first: it reads the old slide, so that the new one starts without a jump.
    glide.from = GlideValue(glide, now);
    glide.to = target;
    glide.start = now;
    glide.seconds = seconds;
}

uint64_t HeardChannelFrame(const Channel& channel, uint64_t heard) {
    size_t count = std::min(channel.mixSpanCount, kMixSpans);
    if (count == 0) {
        return channel.mixedFrames;
    }
    for (size_t i = 0; i < count; ++i) {
        const MixSpan& span = channel.mixSpans[(channel.mixSpanCount - 1 - i) % kMixSpans];
        if (span.globalStart <= heard) {
            // Capped at the span's end: 512 frames sent at 1000 give 200 at output frame 1200, and
            // 512 at 2000.
            return span.channelStart + std::min<uint64_t>(heard - span.globalStart, span.frames);
        }
    }
    return channel.mixSpans[(channel.mixSpanCount - count) % kMixSpans].channelStart;
}

void PeakAround(const Channel& channel, uint64_t heard, uint64_t window, float& left,
                float& right) {
    left = 0;
    right = 0;
    size_t count = std::min(channel.peakSpanCount, kPeakSpans);
    uint64_t from = heard > window ? heard - window : 0;
    for (size_t i = 0; i < count; ++i) {
        const PeakSpan& span = channel.peakSpans[(channel.peakSpanCount - 1 - i) % kPeakSpans];
        // Newest first, so all older spans have ended too.
        if (span.globalStart + span.frames <= from) {
            break;
        }
        if (span.globalStart <= heard) {
            left = std::max(left, span.left);
            right = std::max(right, span.right);
        }
    }
}

void ResetMixHistory(Channel& channel) {
    channel.mixedFrames = 0;
    channel.mixSpanCount = 0;
    channel.peakSpanCount = 0;
    channel.drained = false;
    channel.atEnd = false;
}

}  // namespace engine
