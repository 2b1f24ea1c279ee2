/*
 * Feeds hand-made span records and clock times to the channel's bookkeeping and checks the frame
 * heard, the peaks before it and a gliding value. Times are passed in, so nothing here waits or
 * plays.
 */
#include "engine/channel.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// Writes into a ring of kMixSpans entries; mixedFrames keeps the spans contiguous in channel
// frames even across a gap in output frames.
void AddSpan(Channel& channel, uint64_t global, uint32_t frames) {
    channel.mixSpans[channel.mixSpanCount % kMixSpans] = {global, channel.mixedFrames, frames};
    ++channel.mixSpanCount;
    channel.mixedFrames += frames;
}

// Output frame heard -> channel frame, across a pause (a gap in the output frames).
TEST(Channel, HeardFrameFollowsWhatWasMixedWhen) {
    Channel channel;
    EXPECT_EQ(HeardChannelFrame(channel, 5000), 0u);
    AddSpan(channel, 1000, 100);
    AddSpan(channel, 1100, 100);
    AddSpan(channel, 5000, 100);  // resumed after a pause
    struct Case {
        uint64_t heard;
        uint64_t frame;
    };
    // Output frame 1150 is 50 into the second span, which begins at channel frame 100: 150. Frame
    // 3000 falls in the pause and holds at 200.
    const Case cases[] = {{0, 0},      {1000, 0},   {1050, 50},  {1150, 150},
                          {3000, 200}, {5000, 200}, {5099, 299}, {9000, 300}};
    for (const Case& c : cases) {
        EXPECT_EQ(HeardChannelFrame(channel, c.heard), c.frame) << c.heard;
    }
}

TEST(Channel, PeakCoversTheWindowBeforeTheFrameHeard) {
    Channel channel;
    auto add = [&](uint64_t global, float left, float right) {
        channel.peakSpans[channel.peakSpanCount % kPeakSpans] = {global, 256, left, right};
        ++channel.peakSpanCount;
    };
    add(0, 0.9f, 0.1f);
    add(256, 0.2f, 0.3f);
    add(512, 0.4f, 0.5f);
    float left = 0;
    float right = 0;
    PeakAround(channel, 600, 200, left, right);  // frames 400..600: spans 2 and 3
    EXPECT_FLOAT_EQ(left, 0.4f);
    EXPECT_FLOAT_EQ(right, 0.5f);
    // The window reaches back past frame 0 over spans 1 and 2: left max(0.9, 0.2), right max(0.1,
    // 0.3).
    PeakAround(channel, 300, 882, left, right);  // the third span is not heard yet
    EXPECT_FLOAT_EQ(left, 0.9f);
    EXPECT_FLOAT_EQ(right, 0.3f);
    PeakAround(channel, 100000, 882, left, right);
    EXPECT_FLOAT_EQ(left, 0.0f);
}

TEST(Channel, GlideMovesByTheClock) {
    Glide glide;
    SetGlide(glide, 1.0f);
    auto start = Clock::now();
    StartGlide(glide, 0.0f, 0.2, start);
    EXPECT_FLOAT_EQ(GlideValue(glide, start), 1.0f);
    // 50 ms of 200 is a quarter of the way from 1 to 0.
    EXPECT_NEAR(GlideValue(glide, start + std::chrono::milliseconds(50)), 0.75f, 1e-4);
    EXPECT_FLOAT_EQ(GlideValue(glide, start + std::chrono::milliseconds(300)), 0.0f);
    // A glide of no length is at its target at once.
    StartGlide(glide, 0.5f, 0.0, start);
    EXPECT_FLOAT_EQ(GlideValue(glide, start), 0.5f);
}

}  // namespace
