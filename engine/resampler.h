// Float rate conversion with libsoxr (interleaved, one or two channels), for streams whose rate
// is not the output rate.
#pragma once

#include <cstddef>
#include <cstdint>

struct soxr;

namespace engine {

struct SoxrLibrary;

struct Resampler {
    const SoxrLibrary* library = nullptr;  // set with state
    soxr* state = nullptr;
    double ratio = 1.0;  // output frames per input frame
    unsigned channels = 2;

    Resampler() = default;
    Resampler(const Resampler&) = delete;
    Resampler& operator=(const Resampler&) = delete;
    ~Resampler();
};

bool StartResampler(Resampler& resampler, uint32_t inputRate, uint32_t outputRate,
                    unsigned channels);
// Converts all `frames` input frames; output must hold OutputRoom(frames) frames. Gives the
// frames written. input null flushes what the converter still holds.
size_t Resample(Resampler& resampler, const float* input, size_t frames, float* output,
                size_t room);
size_t OutputRoom(const Resampler& resampler, size_t frames);
// Forgets all history, for a seek.
void ClearResampler(Resampler& resampler);

}  // namespace engine
