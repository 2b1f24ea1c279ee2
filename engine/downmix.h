// Any channel count to interleaved stereo: mono is doubled, stereo passes, more are folded down
// by each channel's speaker, in the manner of ITU-R BS.775:
//  - front left / right (and left / right of centre): full gain on their own side;
//  - centres (front, back, top): -3 dB (0.7071) on both sides;
//  - surrounds (back, side, top pairs): -3 dB on their own side;
//  - the LFE is dropped;
//  - then each side is divided by the sum of its gains when that sum passes 1, so that full
//    scale on every channel at once stays within full scale (5.1: front 0.414, centre and
//    surround 0.293).
// A channel whose speaker is not known goes to the left when its index is even, else to the
// right, at -3 dB.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// In the order of the wave format's channel mask bits.
enum class Speaker : uint8_t {
    FrontLeft,
    FrontRight,
    FrontCentre,
    Lfe,
    BackLeft,
    BackRight,
    FrontLeftOfCentre,
    FrontRightOfCentre,
    BackCentre,
    SideLeft,
    SideRight,
    TopCentre,
    TopFrontLeft,
    TopFrontCentre,
    TopFrontRight,
    TopBackLeft,
    TopBackCentre,
    TopBackRight,
    Unknown,
};

// Speakers of a wave file's channels: from its channel mask when that names exactly `channels`
// speakers, else the usual layout for the count (3: L R C; 4: L R BL BR; 5: L R C BL BR;
// 6: 5.1 L R C LFE BL BR; 7: L R C LFE BC SL SR; 8: 7.1 L R C LFE BL BR SL SR).
std::vector<Speaker> WaveSpeakers(int channels, uint32_t mask);
// Speakers of a Vorbis stream's channels, in the order Vorbis defines for 1 to 8 channels
// (3: L C R; 5.1: L C R BL BR LFE ...); Unknown beyond.
std::vector<Speaker> VorbisSpeakers(int channels);

// Per-channel gains into each side.
struct StereoMix {
    int channels = 2;
    std::vector<float> left;
    std::vector<float> right;
};

StereoMix MixFor(const std::vector<Speaker>& speakers);

// in: `frames` interleaved frames of mix.channels samples; out: 2 * frames samples.
void MixToStereo(const float* in, const StereoMix& mix, float* out, size_t frames);

}  // namespace engine
