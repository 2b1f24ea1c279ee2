#include "engine/downmix.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::MixToStereo;

TEST(Downmix, FoldsEveryLayoutToStereoKeepingFullScale) {
    struct Case {
        int channels;
        std::vector<float> frame;
        float left;
        float right;
    };
    const float c = 0.70710678f;
    const Case cases[] = {
        {1, {0.5f}, 0.5f, 0.5f},
        {2, {0.25f, -0.75f}, 0.25f, -0.75f},
        {6, {1, 1, 1, 1, 1, 1}, 1.0f, 1.0f},                // full scale stays full scale
        {6, {1, 0, 0, 0, 0, 0}, 1 / (2 + c), 0.0f},         // front left only goes left
        {6, {0, 0, 0, 1, 0, 0}, 0.0f, 0.0f},                // the LFE is dropped
        {6, {0, 0, 1, 0, 0, 0}, c / (2 + c), c / (2 + c)},  // the centre goes to both
        {4, {0, 1, 0, 1}, 0.0f, 1.0f},                      // quad: pairs
        {3, {0, 0, 1}, c / (1 + c), c / (1 + c)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.channels);
        float out[2] = {9, 9};
        MixToStereo(k.frame.data(), k.channels, out, 1);
        EXPECT_NEAR(out[0], k.left, 1e-5);
        EXPECT_NEAR(out[1], k.right, 1e-5);
    }
}

}  // namespace
