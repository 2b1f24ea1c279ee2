#include "playback/position.h"

#include "platform/system.h"
#include "playback/fader_scale.h"
#include "playback/transport.h"
#include "player_fixture.h"

namespace {

TEST(PositionFader, PixelsAndPercentagesMapBothWays) {
    const std::pair<int, int> pixelToPercent[] = {{0, 0},   {1, 0},    {2, 1},
                                                  {82, 50}, {162, 99}, {163, 100}};
    // A drag's seek percent is the fader's value for the knob pixel.
    for (const auto& [pixel, percent] : pixelToPercent) {
        EXPECT_EQ(ValueForPixel(pixel, 100, kPositionTravel), percent) << pixel;
    }
    const std::pair<int, int> percentToPixel[] = {{0, 0}, {1, 1}, {50, 81}, {99, 161}, {100, 163}};
    for (const auto& [percent, pixel] : percentToPixel) {
        EXPECT_EQ(PositionPixelForPercent(percent), pixel) << percent;
    }
}

TEST(PositionFader, KnobFollowsThePositionAndGoesHomeAtTheEnd) {
    struct {
        std::int32_t position, length;
        int pixel;
    } cases[] = {
        {0, 1000, 0},    {500, 1000, 81}, {995, 1000, 163},  // 99.5 rounds to 100, cut is 99
        {1000, 1000, 0},                                     // the end shows the knob at the start
        {-1, -1, 0},                                         // a released channel
        {5, 0, 0},                                           // no length
        {0, 0, 0},                                           //
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PositionKnobPixel(c.position, c.length), c.pixel)
            << c.position << "/" << c.length;
    }
}

using Position = PlayerFixture;

TEST_F(Position, ReleasingTheKnobSeeksOnlyWhilePlaying) {
    Fill({Fixture("wav_44k_stereo.wav")});
    LoadRow(0);
    playerState.positionHeld = 1;
    playerState.seekPercent = 50;
    const auto sought = std::chrono::steady_clock::now();
    SeekOnRelease();
    EXPECT_EQ(playerState.positionHeld, 0);
    // The seek is done when the call returns: the position reads the middle at once, moved on by
    // no more than the time since.
    const std::int32_t middle = AudioEngine::PositionBytes(playerState.channel);
    EXPECT_GE(middle, 176400);
    EXPECT_LE(middle - 176400, MostBytesHeardIn(std::chrono::steady_clock::now() - sought, 44100));
    RefreshTimeDisplay();
    EXPECT_EQ(DigitsShown().substr(0, 5), " 0:01");
    calls->knobs.clear();
    RefreshPositionFader();
    const std::int32_t shown = AudioEngine::PositionBytes(playerState.channel);
    ASSERT_EQ(calls->knobs.size(), 1u);
    EXPECT_GE(calls->knobs[0], PositionKnobPixel(176400, playerState.trackLength));
    EXPECT_LE(calls->knobs[0], PositionKnobPixel(shown, playerState.trackLength));
    playerState.positionHeld = 1;
    RefreshPositionFader();
    EXPECT_EQ(calls->knobs.size(), 1u);  // held: the knob stays

    PlayPause();  // paused
    const std::int32_t paused = AudioEngine::PositionBytes(playerState.channel);
    playerState.seekPercent = 0;
    playerState.positionHeld = 1;
    SeekOnRelease();
    EXPECT_EQ(playerState.positionHeld, 0);
    EXPECT_GE(AudioEngine::PositionBytes(playerState.channel), paused);
    // Dragged to the right end, the release asks for the length itself: the track has ended.
    PlayPause();
    playerState.seekPercent = 100;
    SeekOnRelease();
    EXPECT_TRUE(EndOfTrackTest());
}

TEST_F(Position, AnUnknownChannelLeavesTheDigitsAlone) {
    ShowTimeText(" 1:23.4");
    playerState.channel = 0;
    EXPECT_EQ(PositionText(), "");
    RefreshTimeDisplay();
    EXPECT_EQ(DigitsShown(), " 1:23.4");
}

TEST_F(Position, MeterLightsWhilePlayingAndEmptiesAtVolumeZero) {
    Fill({Fixture("wav_44k_stereo.wav")});
    LoadRow(0);
    const Bitmap empty = EmptyMeterImage();
    EXPECT_TRUE(PollUntil([&] {
        RefreshLevelMeter();
        return Static_GetImage(leftMeter)->pixels != empty.pixels &&
               Static_GetImage(rightMeter)->pixels != empty.pixels;
    }));
    playerState.volume = 0;
    RefreshLevelMeter();
    EXPECT_EQ(Static_GetImage(leftMeter)->pixels, empty.pixels);
    EXPECT_EQ(Static_GetImage(rightMeter)->pixels, empty.pixels);
}

TEST_F(Position, MeterKeepsAnUnchangedPictureAndReplacesAChangedOne) {
    playerState.channel = 0;  // no level: empty bars
    RefreshLevelMeter();
    const BitmapHandle quiet = Static_GetImage(leftMeter);
    RefreshLevelMeter();
    EXPECT_EQ(Static_GetImage(leftMeter), quiet);
    Fill({Fixture("wav_44k_stereo.wav")});
    LoadRow(0);
    ASSERT_TRUE(PollUntil([&] {
        RefreshLevelMeter();
        return Static_GetImage(leftMeter) != quiet;
    }));
    EXPECT_NE(Static_GetImage(leftMeter)->pixels, quiet->pixels);
}

}  // namespace
