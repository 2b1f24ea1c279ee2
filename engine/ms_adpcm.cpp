/*
 * Turns one MS-ADPCM block into interleaved 16-bit samples. The block's size gives the frame
 * count, its header seeds one predictor state per channel and supplies the first two frames, and
 * each later nibble yields one sample. Every decoded nibble also changes its channel's state, so
 * samples can only be decoded in order; no state is kept between blocks.
 */
#include "engine/ms_adpcm.h"

#include <algorithm>

namespace engine {

const std::vector<int16_t> kMsAdpcmStandardCoefficients = {256, 0,   512, -256, 0,    0,   192,
                                                           64,  240, 0,   460,  -208, 392, -232};

namespace {

constexpr int kAdaptation[16] = {230, 230, 230, 230, 307, 409, 512, 614,
                                 768, 614, 512, 409, 307, 230, 230, 230};

// Wide enough that no file can overflow it: the delta is kept below 2^31 / 768.
struct ChannelState {
    int64_t coefficient1 = 0;
    int64_t coefficient2 = 0;
    int64_t delta = 0;
    int64_t sample1 = 0;  // the newer
    int64_t sample2 = 0;
};

constexpr int64_t kMaxDelta = (int64_t{1} << 31) / 768;

int16_t DecodeNibble(ChannelState& state, unsigned nibble) {
    // Coefficients are fixed point with 256 as 1.0: the pair 512, -256 gives 2 * newer - older, so
    // 100 after 90 predicts 110.
    int64_t predicted =
        (state.sample1 * state.coefficient1 + state.sample2 * state.coefficient2) >> 8;
    // The nibble is a 4-bit two's complement number: 7 stays 7, 8 becomes -8 and 15 becomes -1.
    int64_t signedNibble = (nibble & 8) != 0 ? static_cast<int64_t>(nibble) - 16 : nibble;
    int64_t sample = std::clamp<int64_t>(predicted + signedNibble * state.delta, -32768, 32767);
    // Large nibbles widen the next step and small ones narrow it: from a delta of 100, nibble 7
    // gives 614 * 100 >> 8 = 239 and nibble 0 gives 89. The floor of 16 keeps the step from
    // shrinking to zero, where it could never grow again.
    state.delta = std::clamp<int64_t>((kAdaptation[nibble] * state.delta) >> 8, 16, kMaxDelta);
    state.sample2 = state.sample1;
    state.sample1 = sample;
    return static_cast<int16_t>(sample);
}

int16_t Little16(const unsigned char* bytes) {
    return static_cast<int16_t>(bytes[0] | (bytes[1] << 8));
}

}  // namespace

size_t MsAdpcmBlockFrames(size_t size, int channels) {
    if (channels < 1 || size < 7 * static_cast<size_t>(channels)) {
        return 0;
    }
    // A stereo block of 20 bytes has 14 of header and 6 of data, so 12 nibbles, 6 per channel: 8
    // frames.
    return 2 + (size - 7 * static_cast<size_t>(channels)) * 2 / static_cast<size_t>(channels);
}

std::vector<int16_t> DecodeMsAdpcmBlock(const unsigned char* block, size_t size, int channels,
                                        const std::vector<int16_t>& coefficients,
                                        size_t maxFrames) {
    size_t frames = std::min(MsAdpcmBlockFrames(size, channels), maxFrames);
    if (frames == 0) {
        return {};
    }
    const auto count = static_cast<size_t>(channels);
    // The header: a predictor index per channel, then the delta, the newer and the older
    // sample, each a 16-bit field per channel.
    std::vector<ChannelState> states(count);
    for (size_t c = 0; c < count; ++c) {
        size_t pair = block[c];
        // The index comes from the file. With the 14 standard values 6 is the last that passes, as
        // 2 * 6 + 1 = 13.
        if (2 * pair + 1 >= coefficients.size()) {
            return {};
        }
        states[c].coefficient1 = coefficients[2 * pair];
        states[c].coefficient2 = coefficients[2 * pair + 1];
        states[c].delta = Little16(block + count + 2 * c);
        states[c].sample1 = Little16(block + 3 * count + 2 * c);
        states[c].sample2 = Little16(block + 5 * count + 2 * c);
    }
    std::vector<int16_t> out(frames * count);
    for (size_t c = 0; c < count && frames > 0; ++c) {
        // The older sample comes first in time, though the header stores it last.
        out[c] = static_cast<int16_t>(states[c].sample2);
        if (frames > 1) {
            out[count + c] = static_cast<int16_t>(states[c].sample1);
        }
    }
    // Then nibbles, high one first, taking the channels in turn.
    const unsigned char* data = block + 7 * count;
    size_t nibbles = (frames > 2 ? frames - 2 : 0) * count;
    for (size_t n = 0; n < nibbles; ++n) {
        unsigned byte = data[n / 2];
        unsigned nibble = n % 2 == 0 ? byte >> 4 : byte & 0x0F;
        // In stereo the high nibble is channel 0 and the low one channel 1; in mono both are
        // successive samples.
        size_t c = n % count;
        out[2 * count + n] = DecodeNibble(states[c], nibble);
    }
    return out;
}

}  // namespace engine
