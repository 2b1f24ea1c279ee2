// Mixing one channel's frames into the output, and the output into 16-bit samples.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// Adds `frames` stereo frames of `in` to `out`, with volume (0..1) and pan (-1..1) moving in a
// straight line from their first values to their second ones over `span` frames. Pan +1 silences
// the left side and leaves the right at full; 0 leaves both at full.
void MixInto(float* out, const float* in, size_t frames, size_t span, float volumeFrom,
             float volumeTo, float panFrom, float panTo);

// Float samples to 16-bit: x * 32768 rounded to nearest (halves away from zero), clamped to
// -32768..32767, so that 16-bit input at unity gain comes out unchanged.
void ToPcm16(const float* in, int16_t* out, size_t samples);

}  // namespace engine
