/*
 * Folds interleaved audio of any channel count into stereo. WaveSpeakers or VorbisSpeakers names
 * the speaker of each channel, MixFor turns that list into one gain per channel and side, and
 * MixToStereo applies the gains to each block of frames. The position in the list is the channel's
 * position in the frame, so a list in the wrong order sends sound to the wrong side.
 */
#include "engine/downmix.h"

#include <algorithm>
#include <bit>

namespace engine {
namespace {

using enum Speaker;

constexpr float kMinus3dB = 0.70710678f;

enum class Side { Left, Right, Both, None };

struct Placement {
    Side side;
    float gain;
};

Placement PlacementOf(Speaker speaker, size_t index) {
    switch (speaker) {
        case FrontLeft:
        case FrontLeftOfCentre:
            return {Side::Left, 1.0f};
        case FrontRight:
        case FrontRightOfCentre:
            return {Side::Right, 1.0f};
        case FrontCentre:
        case BackCentre:
        case TopCentre:
        case TopFrontCentre:
        case TopBackCentre:
            return {Side::Both, kMinus3dB};
        case BackLeft:
        case SideLeft:
        case TopFrontLeft:
        case TopBackLeft:
            return {Side::Left, kMinus3dB};
        case BackRight:
        case SideRight:
        case TopFrontRight:
        case TopBackRight:
            return {Side::Right, kMinus3dB};
        case Lfe:
            return {Side::None, 0.0f};
        case Unknown:
            break;
    }
    // Only Unknown gets here, and only here does the index count.
    return {index % 2 == 0 ? Side::Left : Side::Right, kMinus3dB};
}

// Cuts or pads the list to exactly the channel count. Ten wave channels get the eight 7.1 speakers
// and two Unknown, of which index 8 goes left and 9 right; a negative count gives an empty list.
std::vector<Speaker> Unknowns(std::vector<Speaker> speakers, int channels) {
    speakers.resize(static_cast<size_t>(std::max(channels, 0)), Unknown);
    return speakers;
}

}  // namespace

std::vector<Speaker> WaveSpeakers(int channels, uint32_t mask) {
    // The mask counts only if it has one bit per channel and none beyond the 18 known speakers.
    // 0x3F with 6 channels gives the speakers of bits 0 to 5; with 2 channels it is passed over
    // for the usual pair.
    if (channels > 0 && std::popcount(mask) == channels && mask < (1u << 18)) {
        std::vector<Speaker> speakers;
        // Lowest bit first, because a wave file stores its channels in the order of the mask bits.
        for (int bit = 0; bit < 18; ++bit) {
            if (mask & (1u << bit)) {
                speakers.push_back(static_cast<Speaker>(bit));
            }
        }
        return speakers;
    }
    switch (channels) {
        case 1:
            return {FrontCentre};
        case 2:
            return {FrontLeft, FrontRight};
        case 3:
            return {FrontLeft, FrontRight, FrontCentre};
        case 4:
            return {FrontLeft, FrontRight, BackLeft, BackRight};
        case 5:
            return {FrontLeft, FrontRight, FrontCentre, BackLeft, BackRight};
        case 6:
            return {FrontLeft, FrontRight, FrontCentre, Lfe, BackLeft, BackRight};
        case 7:
            return {FrontLeft, FrontRight, FrontCentre, Lfe, BackCentre, SideLeft, SideRight};
        default:
            return Unknowns(
                {FrontLeft, FrontRight, FrontCentre, Lfe, BackLeft, BackRight, SideLeft, SideRight},
                channels);
    }
}

std::vector<Speaker> VorbisSpeakers(int channels) {
    switch (channels) {
        case 1:
            return {FrontCentre};
        case 2:
            return {FrontLeft, FrontRight};
        case 3:
            // Vorbis puts the centre second, where the wave layout above has the right channel, so
            // the two tables cannot be shared.
            return {FrontLeft, FrontCentre, FrontRight};
        case 4:
            return {FrontLeft, FrontRight, BackLeft, BackRight};
        case 5:
            return {FrontLeft, FrontCentre, FrontRight, BackLeft, BackRight};
        case 6:
            return {FrontLeft, FrontCentre, FrontRight, BackLeft, BackRight, Lfe};
        case 7:
            return {FrontLeft, FrontCentre, FrontRight, SideLeft, SideRight, BackCentre, Lfe};
        case 8:
            return {FrontLeft, FrontCentre, FrontRight, SideLeft,
                    SideRight, BackLeft,    BackRight,  Lfe};
        default:
            return Unknowns({}, channels);
    }
}

StereoMix MixFor(const std::vector<Speaker>& speakers) {
    StereoMix mix;
    mix.channels = static_cast<int>(speakers.size());
    // Starting from zero leaves the LFE, which has no side, silent in both.
    mix.left.assign(speakers.size(), 0.0f);
    mix.right.assign(speakers.size(), 0.0f);
    for (size_t c = 0; c < speakers.size(); ++c) {
        Placement place = PlacementOf(speakers[c], c);
        if (place.side == Side::Left || place.side == Side::Both) {
            mix.left[c] = place.gain;
        }
        if (place.side == Side::Right || place.side == Side::Both) {
            mix.right[c] = place.gain;
        }
    }
    // Each side is scaled on its own, and only downwards. Front and back left give 1 + 0.7071 =
    // 1.7071, so they become 0.586 and 0.414; a lone centre at 0.7071 stays as it is.
    auto normalise = [](std::vector<float>& gains) {
        float sum = 0;
        for (float gain : gains) {
            sum += gain;
        }
        if (sum > 1.0f) {
            for (float& gain : gains) {
                gain /= sum;
            }
        }
    };
    normalise(mix.left);
    normalise(mix.right);
    return mix;
}

// The buffers must not overlap: in the mono case, writing the first output pair would overwrite
// the second input sample.
void MixToStereo(const float* in, const StereoMix& mix, float* out, size_t frames) {
    const auto channels = static_cast<size_t>(mix.channels);
    // The gains are not used here: MixFor gives a lone centre 0.7071 on each side, but mono goes
    // out at full level on both.
    if (channels == 1) {
        for (size_t i = 0; i < frames; ++i) {
            out[2 * i] = in[i];
            out[2 * i + 1] = in[i];
        }
        return;
    }
    // Two channels are copied as they are too, whatever speakers a wave mask named for them.
    if (channels == 2) {
        std::copy(in, in + 2 * frames, out);
        return;
    }
    // Both sums are complete before the frame is written. With no channels at all the inner loop
    // does not run and the output is silence.
    for (size_t i = 0; i < frames; ++i) {
        const float* frame = in + i * channels;
        float left = 0;
        float right = 0;
        for (size_t c = 0; c < channels; ++c) {
            left += frame[c] * mix.left[c];
            right += frame[c] * mix.right[c];
        }
        out[2 * i] = left;
        out[2 * i + 1] = right;
    }
}

}  // namespace engine
