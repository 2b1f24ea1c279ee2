/*
 * Checks the path from float samples to 16-bit output: MixInto carries samples into a mix buffer
 * and ToPcm16 converts them. The first test runs every 16-bit value through both steps, the second
 * feeds edge values to the conversion alone.
 */
#include "engine/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

using engine::MixInto;
using engine::ToPcm16;

// Every 16-bit value, as the decoders give it (value / 32768), comes back unchanged.
TEST(Mixer, SixteenBitSamplesRoundTripBitForBit) {
    std::vector<float> in;
    for (int32_t value = -32768; value <= 32767; ++value) {
        in.push_back(static_cast<float>(value) / 32768.0f);
    }
    // Starts silent, so that the buffer holds nothing but this input after mixing.
    std::vector<float> mixed(in.size(), 0.0f);
    MixInto(mixed.data(), in.data(), in.size() / 2, in.size() / 2, 1.0f, 1.0f, 0.0f, 0.0f);
    std::vector<int16_t> out(in.size());
    ToPcm16(mixed.data(), out.data(), out.size());
    for (size_t i = 0; i < out.size(); ++i) {
        // Values were pushed in rising order from -32768, so index 0 must hold -32768 and index
        // 32768 must hold 0.
        ASSERT_EQ(out[i], static_cast<int32_t>(i) - 32768) << "sample " << i;
    }
}

// Above full scale the output is clamped, never wrapped; between steps it rounds to nearest.
TEST(Mixer, ClampsAboveFullScaleAndRoundsBetweenSteps) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float in;
        int16_t out;
    };
    // Halves round away from zero: 100.5 gives 101 and -100.5 gives -101. An input of 1.0 scales
    // to 32768, one more than int16_t can hold, so it ends at 32767; NaN is pinned to the lowest
    // value.
    const Case cases[] = {
        {1.0f, 32767},
        {1.5f, 32767},
        {40000.0f / 32768, 32767},
        {inf, 32767},
        {-1.0f, -32768},
        {-2.0f, -32768},
        {-inf, -32768},
        {std::nanf(""), -32768},
        {0.0f, 0},
        {100.49f / 32768, 100},
        {100.5f / 32768, 101},
        {-100.5f / 32768, -101},
        {-100.49f / 32768, -100},
        {32766.6f / 32768, 32767},
        {-32767.6f / 32768, -32768},
    };
    for (const Case& c : cases) {
        // No case expects 1234, so an output left unwritten fails.
        int16_t out = 1234;
        ToPcm16(&c.in, &out, 1);
        EXPECT_EQ(out, c.out) << c.in * 32768;
    }
}

}  // namespace
