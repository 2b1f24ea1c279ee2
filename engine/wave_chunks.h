// Our own reading of a wave file's chunks (RIFF little-endian, RIFX big-endian, RF64), for what
// libsndfile does not give: the channel mask, the data chunk's place, the fact chunk, and the
// formats it refuses.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/byte_source.h"

namespace engine {

constexpr uint16_t kWavePcm = 1;
constexpr uint16_t kWaveMsAdpcm = 2;
constexpr uint16_t kWaveFloat = 3;
constexpr uint16_t kWaveImaAdpcm = 0x11;
constexpr uint16_t kWaveExtensible = 0xFFFE;

struct WaveChunks {
    bool bigEndian = false;  // RIFX
    uint16_t format = 0;     // the fmt chunk's tag; for the extensible form, its sub-format's
    uint16_t channels = 0;
    uint32_t rate = 0;        // Hz
    uint16_t blockAlign = 0;  // bytes per frame, or per block for ADPCM
    uint16_t bitsPerSample = 0;
    uint32_t channelMask = 0;                // 0 when the file gives none
    uint16_t samplesPerBlock = 0;            // ADPCM
    std::vector<int16_t> adpcmCoefficients;  // MS-ADPCM: pairs, as stored
    uint64_t dataOffset = 0;                 // window offset of the first sample byte
    uint64_t dataSize = 0;                   // bytes, cut to what the window holds
    std::optional<uint32_t> factFrames;      // the fact chunk's frame count
};

// The "RIFF", "RIFX" or "RF64" ... "WAVE" marks.
bool HasWaveMarks(ByteSource& source);
// fmt and data chunks found (fact when present); nullopt otherwise. Reads a bounded number of
// chunk headers, never the samples.
std::optional<WaveChunks> ReadWaveChunks(ByteSource& source);

}  // namespace engine
