// Stereo float frames passed from the engine's decoding thread to the audio callback.
// One writer and one reader at a time; Clear needs both kept out.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {

struct RingBuffer {
    std::vector<float> samples;        // 2 per frame; capacity a power of two frames
    size_t capacity = 0;               // frames
    std::atomic<uint64_t> written{0};  // frames ever written
    std::atomic<uint64_t> read{0};     // frames ever read
};

inline void AllocateRing(RingBuffer& ring, size_t capacityFrames) {
    ring.samples.assign(2 * capacityFrames, 0.0f);
    ring.capacity = capacityFrames;
}

inline size_t RingFilled(const RingBuffer& ring) {
    return static_cast<size_t>(ring.written.load(std::memory_order_acquire) -
                               ring.read.load(std::memory_order_acquire));
}

inline size_t RingFree(const RingBuffer& ring) {
    return ring.capacity - RingFilled(ring);
}

// Writes min(frames, free) frames; gives the count.
inline size_t RingWrite(RingBuffer& ring, const float* frames, size_t count) {
    uint64_t w = ring.written.load(std::memory_order_relaxed);
    size_t n = std::min(count, RingFree(ring));
    size_t at = static_cast<size_t>(w & (ring.capacity - 1));
    size_t first = std::min(n, ring.capacity - at);
    std::memcpy(ring.samples.data() + 2 * at, frames, first * 2 * sizeof(float));
    std::memcpy(ring.samples.data(), frames + 2 * first, (n - first) * 2 * sizeof(float));
    ring.written.store(w + n, std::memory_order_release);
    return n;
}

// Reads min(frames, filled) frames; gives the count.
inline size_t RingRead(RingBuffer& ring, float* frames, size_t count) {
    uint64_t r = ring.read.load(std::memory_order_relaxed);
    size_t n = std::min(count, RingFilled(ring));
    size_t at = static_cast<size_t>(r & (ring.capacity - 1));
    size_t first = std::min(n, ring.capacity - at);
    std::memcpy(frames, ring.samples.data() + 2 * at, first * 2 * sizeof(float));
    std::memcpy(frames + 2 * first, ring.samples.data(), (n - first) * 2 * sizeof(float));
    ring.read.store(r + n, std::memory_order_release);
    return n;
}

inline void RingClear(RingBuffer& ring) {
    ring.read.store(ring.written.load(std::memory_order_acquire), std::memory_order_release);
}

}  // namespace engine
