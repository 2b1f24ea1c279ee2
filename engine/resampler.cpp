/*
 * Wraps a libsoxr converter reached through a table of loaded functions. StartResampler creates
 * the state that the conversion calls rely on, and the struct's destructor frees it. Lengths are
 * counted in frames, so buffer offsets are multiplied by the channel count.
 */
#include "engine/resampler.h"

#include <cmath>

#include "engine/soxr_library.h"

namespace engine {

Resampler::~Resampler() {
    if (state != nullptr) {
        library->destroy(state);
    }
}

bool StartResampler(Resampler& resampler, uint32_t inputRate, uint32_t outputRate,
                    unsigned channels) {
    const SoxrLibrary* library = Soxr();
    if (library == nullptr) {
        return false;
    }
    soxr_error_t error = nullptr;
    soxr_io_spec_t io = library->ioSpec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    soxr_quality_spec_t quality = library->qualitySpec(SOXR_MQ, 0);
    resampler.channels = channels;
    resampler.library = library;
    resampler.state =
        library->create(inputRate, outputRate, channels, &error, &io, &quality, nullptr);
    resampler.ratio = static_cast<double>(outputRate) / inputRate;
    return error == nullptr && resampler.state != nullptr;
}

size_t OutputRoom(const Resampler& resampler, size_t frames) {
    // Rounds up and adds 64 frames to spare: 100 frames at a ratio of 2.0 ask for 264.
    return static_cast<size_t>(std::ceil(frames * resampler.ratio)) + 64;
}

size_t Resample(Resampler& resampler, const float* input, size_t frames, float* output,
                size_t room) {
    size_t written = 0;
    // Null input tells soxr that the stream is over. Draining stops when nothing more comes or the
    // room is full, so call again until it gives 0.
    if (input == nullptr) {
        while (written < room) {
            size_t done = 0;
            resampler.library->process(resampler.state, nullptr, 0, nullptr,
                                       output + resampler.channels * written, room - written,
                                       &done);
            if (done == 0) {
                break;
            }
            written += done;
        }
        return written;
    }
    size_t consumed = 0;
    // One process call may take only part of the input, so both positions advance by what it
    // reports.
    while (consumed < frames && written < room) {
        size_t used = 0;
        size_t done = 0;
        resampler.library->process(resampler.state, input + resampler.channels * consumed,
                                   frames - consumed, &used, output + resampler.channels * written,
                                   room - written, &done);
        consumed += used;
        written += done;
        // With neither input taken nor output made, another round would loop forever.
        if (used == 0 && done == 0) {
            break;
        }
    }
    return written;
}

void ClearResampler(Resampler& resampler) {
    // A seek can come before the first conversion, when there is no state yet.
    if (resampler.state != nullptr) {
        resampler.library->clear(resampler.state);
    }
}

}  // namespace engine
