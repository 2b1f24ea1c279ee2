#include "engine/downmix.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

constexpr int kMaxChannels = 32;

struct Gains {
    std::array<float, kMaxChannels> left{};
    std::array<float, kMaxChannels> right{};
};

Gains GainsFor(int channels) {
    Gains gains;
    constexpr float kCentre = 0.70710678f;
    for (int c = 0; c < channels && c < kMaxChannels; ++c) {
        bool centre = c == 2 && channels != 4;
        bool lfe = c == 3 && channels >= 6;
        if (centre) {
            gains.left[c] = kCentre;
            gains.right[c] = kCentre;
        } else if (lfe) {
            continue;
        } else if (c % 2 == 0) {
            gains.left[c] = 1.0f;
        } else {
            gains.right[c] = 1.0f;
        }
    }
    float sumLeft = 0;
    float sumRight = 0;
    for (int c = 0; c < kMaxChannels; ++c) {
        sumLeft += gains.left[c];
        sumRight += gains.right[c];
    }
    for (int c = 0; c < kMaxChannels; ++c) {
        gains.left[c] /= std::max(sumLeft, 1.0f);
        gains.right[c] /= std::max(sumRight, 1.0f);
    }
    return gains;
}

}  // namespace

void MixToStereo(const float* in, int channels, float* out, size_t frames) {
    if (channels == 1) {
        for (size_t i = 0; i < frames; ++i) {
            out[2 * i] = in[i];
            out[2 * i + 1] = in[i];
        }
        return;
    }
    if (channels == 2) {
        std::copy(in, in + 2 * frames, out);
        return;
    }
    Gains gains = GainsFor(channels);
    int used = std::min(channels, kMaxChannels);
    for (size_t i = 0; i < frames; ++i) {
        const float* frame = in + i * static_cast<size_t>(channels);
        float left = 0;
        float right = 0;
        for (int c = 0; c < used; ++c) {
            left += frame[c] * gains.left[c];
            right += frame[c] * gains.right[c];
        }
        out[2 * i] = left;
        out[2 * i + 1] = right;
    }
}

}  // namespace engine
