/*
 * Checks the fold to stereo one speaker at a time: a table row gives a layout from WaveSpeakers or
 * VorbisSpeakers, MixFor turns it into gains, and MixToStereo folds a single frame whose two
 * outputs are compared with the row.
 */
#include "engine/downmix.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace engine;
using enum Speaker;

// One frame with a single channel at 1 (the others 0), folded down: where does it go?
struct Case {
    const char* what;
    std::vector<Speaker> speakers;
    int loud;  // the channel at 1; -1: every channel at 1
    float left;
    float right;
};

TEST(Downmix, EachSpeakerGoesWhereItsPlaceSaysAtTheUsualGains) {
    const float c = 0.70710678f;
    // Each side is divided by the sum of its gains, so all channels at 1 give exactly 1. Here the
    // sum is 2.414: a lone front gives 0.414, a lone centre 0.293.
    const float sum51 = 1 + c + c;  // per side: front, centre, surround
    const std::vector<Speaker> wav51 = WaveSpeakers(6, 0);
    const std::vector<Speaker> vorbis51 = VorbisSpeakers(6);
    // In the nine-channel row the left sum is 1 + 4 * c: a front and four others at -3 dB, the
    // ninth among them. Mask 0x07 has three bits for four channels, so that row expects the quad
    // layout.
    const Case cases[] = {
        {"mono is doubled at full", WaveSpeakers(1, 0), 0, 1.0f, 1.0f},
        {"stereo passes", WaveSpeakers(2, 0), 1, 0.0f, 1.0f},
        {"5.1 front left", wav51, 0, 1 / sum51, 0.0f},
        {"5.1 centre at -3 dB to both", wav51, 2, c / sum51, c / sum51},
        {"5.1 LFE dropped", wav51, 3, 0.0f, 0.0f},
        {"5.1 back right at -3 dB", wav51, 5, 0.0f, c / sum51},
        {"5.1 full scale everywhere stays full scale", wav51, -1, 1.0f, 1.0f},
        {"3 channels: L R C", WaveSpeakers(3, 0), 2, c / (1 + c), c / (1 + c)},
        {"4 channels: quad", WaveSpeakers(4, 0), 2, c / (1 + c), 0.0f},
        {"5 channels: back left is left", WaveSpeakers(5, 0), 3, c / sum51, 0.0f},
        {"the mask names L R C LFE", WaveSpeakers(4, 0x0F), 2, c / (1 + c), c / (1 + c)},
        {"a mask naming too few is passed over", WaveSpeakers(4, 0x07), 3, 0.0f, c / (1 + c)},
        {"Vorbis 5.1: second is the centre", vorbis51, 1, c / sum51, c / sum51},
        {"Vorbis 5.1: third is right", vorbis51, 2, 0.0f, 1 / sum51},
        {"Vorbis 5.1: last is the LFE", vorbis51, 5, 0.0f, 0.0f},
        {"Vorbis 3 channels: L C R", VorbisSpeakers(3), 2, 0.0f, 1 / (1 + c)},
        {"an unknown ninth channel goes left", WaveSpeakers(9, 0), 8, c / (1 + 4 * c), 0.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        StereoMix mix = MixFor(k.speakers);
        std::vector<float> frame(k.speakers.size(), k.loud < 0 ? 1.0f : 0.0f);
        if (k.loud >= 0) {
            frame[static_cast<size_t>(k.loud)] = 1.0f;
        }
        // No expected value is above 1, so a side left unwritten keeps its 9 and fails.
        float out[2] = {9, 9};
        MixToStereo(frame.data(), mix, out, 1);
        EXPECT_NEAR(out[0], k.left, 1e-5);
        EXPECT_NEAR(out[1], k.right, 1e-5);
    }
}

}  // namespace
