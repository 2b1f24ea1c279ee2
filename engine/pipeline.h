// A decoder followed, when its rate differs from the output's, by a resampler: gives
// interleaved stereo float frames at the output rate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/decoder.h"
#include "engine/resampler.h"

namespace engine {

struct Pipeline {
    std::unique_ptr<Decoder> decoder;
    uint32_t inputRate = 0;
    uint32_t outputRate = 0;
    bool mono = false;        // the decoder's frames carry one channel twice: resample one
    bool resampling = false;  // made at the first Produce, so that a probe never pays for it
    Resampler resampler;
    bool decoderEnded = false;
    bool ended = false;
    std::vector<float> input;
    std::vector<float> monoOutput;
};

// channels: the file's own channel count as reported (1 or 2).
bool StartPipeline(Pipeline& pipeline, std::unique_ptr<Decoder> decoder, uint32_t inputRate,
                   uint32_t outputRate, uint32_t channels);
// Up to maxFrames (at least 1024) output frames into out; 0 only once everything has come out.
size_t Produce(Pipeline& pipeline, float* out, size_t maxFrames);
// To a frame at the input rate; the next Produce starts there.
bool SeekPipeline(Pipeline& pipeline, uint64_t inputFrame);

}  // namespace engine
