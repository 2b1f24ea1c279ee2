// Any channel count to interleaved stereo: mono is doubled, more than two are folded down.
#pragma once

#include <cstddef>

namespace engine {

// in: `frames` interleaved frames of `channels` samples; out: 2 * frames samples.
// Layouts beyond stereo are taken in the common wav order (L R C LFE then surround pairs): the
// centre goes to both sides at -3 dB, the LFE is dropped, the rest alternate left and right;
// each side is scaled by the sum of its gains so that full scale stays full scale.
void MixToStereo(const float* in, int channels, float* out, size_t frames);

}  // namespace engine
