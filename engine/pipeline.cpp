/*
 * Pulls frames from a decoder and delivers them as interleaved stereo at the output rate.
 * StartPipeline has to succeed first; Produce is then called until it gives 0, passing frames
 * straight through when the rates match and otherwise feeding them to the resampler in pieces. Two
 * flags track the end: one for the decoder running dry, one for the resampler being empty as well.
 * SeekPipeline resets both.
 */
#include "engine/pipeline.h"

#include <algorithm>

#include "engine/soxr_library.h"

namespace engine {

bool StartPipeline(Pipeline& pipeline, std::unique_ptr<Decoder> decoder, uint32_t inputRate,
                   uint32_t outputRate, uint32_t channels) {
    pipeline.decoder = std::move(decoder);
    pipeline.mono = channels == 1;
    pipeline.inputRate = inputRate;
    pipeline.outputRate = outputRate;
    pipeline.resampling = inputRate != outputRate;
    // The converter itself is made at the first Produce; its library is opened here, so that a
    // file it would have to convert fails to open when the library is missing.
    if (pipeline.resampling && Soxr() == nullptr) {
        return false;
    }
    // Tests the member, because the parameter was emptied by the move above.
    return pipeline.decoder != nullptr && inputRate > 0 && outputRate > 0;
}

size_t Produce(Pipeline& pipeline, float* out, size_t maxFrames) {
    if (pipeline.ended || maxFrames == 0) {
        return 0;
    }
    if (!pipeline.resampling) {
        size_t got = pipeline.decoder->Read(out, maxFrames);
        pipeline.ended = got == 0;
        return got;
    }
    Resampler& resampler = pipeline.resampler;
    // A converter that cannot be made ends the stream, so the caller sees 0 frames, as at a normal
    // end.
    if (resampler.state == nullptr && !StartResampler(resampler, pipeline.inputRate,
                                                      pipeline.outputRate, pipeline.mono ? 1 : 2)) {
        pipeline.ended = true;
        return 0;
    }
    // A mono stream goes through the resampler as one channel, written out twice after it.
    float* target = out;
    if (pipeline.mono) {
        pipeline.monoOutput.resize(maxFrames);
        target = pipeline.monoOutput.data();
    }
    auto finish = [&](size_t made) {
        if (pipeline.mono) {
            for (size_t i = 0; i < made; ++i) {
                out[2 * i] = target[i];
                out[2 * i + 1] = target[i];
            }
        }
        return made;
    };
    while (true) {
        if (pipeline.decoderEnded) {
            // The converter still holds frames after the decoder's last. One call may not fit them
            // all, so later calls come back here until it gives 0.
            size_t got = Resample(resampler, nullptr, 0, target, maxFrames);
            pipeline.ended = got == 0;
            return finish(got);
        }
        size_t inputFrames = static_cast<size_t>(static_cast<double>(maxFrames) / resampler.ratio);
        inputFrames = std::max<size_t>(inputFrames > 80 ? inputFrames - 80 : 1, 1);
        // Resample does not report input it left unread, so the piece must be small enough for its
        // output to fit. From 44100 to 48000 with room for 1024, 940 - 80 = 860 frames need 937 +
        // 64 = 1001.
        while (OutputRoom(resampler, inputFrames) > maxFrames && inputFrames > 1) {
            inputFrames /= 2;
        }
        pipeline.input.resize(2 * inputFrames);
        size_t got = pipeline.decoder->Read(pipeline.input.data(), inputFrames);
        if (got == 0) {
            pipeline.decoderEnded = true;
            continue;
        }
        if (pipeline.mono) {
            for (size_t i = 0; i < got; ++i) {
                // Keeps the left sample of each pair. Working forward in place is fine, as the
                // read index is never behind the write index.
                pipeline.input[i] = pipeline.input[2 * i];
            }
        }
        size_t made = Resample(resampler, pipeline.input.data(), got, target, maxFrames);
        // The converter may take input before it gives any output. Returning 0 here would look
        // like the end, so more is read instead.
        if (made > 0) {
            return finish(made);
        }
    }
}

bool SeekPipeline(Pipeline& pipeline, uint64_t inputFrame) {
    bool sought = pipeline.decoder->Seek(inputFrame);
    if (pipeline.resampling) {
        ClearResampler(pipeline.resampler);
    }
    // Playback can resume after the end was reached, hence both flags are cleared.
    pipeline.decoderEnded = false;
    pipeline.ended = false;
    return sought;
}

}  // namespace engine
