// Microsoft ADPCM: one block, whole or cut short, decoded here. libsndfile decodes only whole
// blocks, so a file's last block, when it is cut short, is left to this.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// The seven predictor pairs every MS-ADPCM file uses unless its fmt chunk gives its own.
extern const std::vector<int16_t> kMsAdpcmStandardCoefficients;

// Frames a block of `size` bytes holds: two in its header (7 bytes per channel), then one per
// nibble per channel; 0 when it is too short for its header.
size_t MsAdpcmBlockFrames(size_t size, int channels);

// Interleaved 16-bit frames of one block, at most `maxFrames`; empty when the block is too short
// for its header or names a predictor pair that `coefficients` (pairs) does not hold.
std::vector<int16_t> DecodeMsAdpcmBlock(const unsigned char* block, size_t size, int channels,
                                        const std::vector<int16_t>& coefficients, size_t maxFrames);

}  // namespace engine
