#include "engine/mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void MixInto(float* __restrict out, const float* __restrict in, size_t frames, size_t span,
             float volumeFrom, float volumeTo, float panFrom, float panTo) {
    auto sideGains = [](float volume, float pan, float& left, float& right) {
        left = volume * (pan > 0 ? 1.0f - pan : 1.0f);
        right = volume * (pan < 0 ? 1.0f + pan : 1.0f);
    };
    if (volumeFrom == volumeTo && panFrom == panTo) {
        float left = 0;
        float right = 0;
        sideGains(volumeFrom, panFrom, left, right);
        for (size_t i = 0; i < frames; ++i) {
            out[2 * i] += in[2 * i] * left;
            out[2 * i + 1] += in[2 * i + 1] * right;
        }
        return;
    }
    float step = span == 0 ? 0.0f : 1.0f / static_cast<float>(span);
    for (size_t i = 0; i < frames; ++i) {
        float t = static_cast<float>(i) * step;
        float left = 0;
        float right = 0;
        sideGains(volumeFrom + (volumeTo - volumeFrom) * t, panFrom + (panTo - panFrom) * t, left,
                  right);
        out[2 * i] += in[2 * i] * left;
        out[2 * i + 1] += in[2 * i + 1] * right;
    }
}

void ToPcm16(const float* __restrict in, int16_t* __restrict out, size_t samples) {
    // Full scale is 32768, as the decoders divide by it: a 16-bit sample at unity gain comes
    // back bit for bit. Rounded (halves away from zero) before the clamp, so that the clamp also
    // bounds what is truncated; above full scale the sample is clamped, never wrapped, and NaN
    // goes to the floor. In this order GCC turns the loop into vector instructions.
    for (size_t i = 0; i < samples; ++i) {
        float sample = in[i] * 32768.0f;
        sample += std::copysign(0.5f, sample);
        sample = std::min(std::max(-32768.0f, sample), 32767.0f);
        out[i] = static_cast<int16_t>(static_cast<int32_t>(sample));
    }
}

}  // namespace engine
