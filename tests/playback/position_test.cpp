#include "playback/position.h"

#include "playback/transport.h"

#include "platform/system.h"
#include "player_fixture.h"

namespace {

TEST(PositionFader, PixelsAndPercentagesMapBothWays) {
    const std::pair<int, int> pixelToPercent[] = {{0, 0},   {1, 0},    {2, 1},
                                                  {82, 50}, {162, 99}, {163, 100}};
    for (const auto& [pixel, percent] : pixelToPercent) {
        EXPECT_EQ(PositionPercentForPixel(pixel), percent) << pixel;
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
    SeekOnRelease();
    EXPECT_EQ(playerState.positionHeld, 0);
    Sleep(60);
    const std::int32_t sought = AudioEngine::BASS_ChannelGetPosition(playerState.channel);
    EXPECT_GE(sought, 176400 - 4 * 4410);
    EXPECT_LE(sought, 176400 + 4 * 4410);
    RefreshTimeDisplay();
    EXPECT_EQ(DigitsShown().substr(0, 5), " 0:01");
    calls->knobs.clear();
    RefreshPositionFader();
    ASSERT_EQ(calls->knobs.size(), 1u);
    EXPECT_NEAR(calls->knobs[0], 81, 4);
    playerState.positionHeld = 1;
    RefreshPositionFader();
    EXPECT_EQ(calls->knobs.size(), 1u);  // held: the knob stays

    PlayPause();  // paused
    const std::int32_t paused = AudioEngine::BASS_ChannelGetPosition(playerState.channel);
    playerState.seekPercent = 0;
    playerState.positionHeld = 1;
    SeekOnRelease();
    EXPECT_EQ(playerState.positionHeld, 0);
    EXPECT_GE(AudioEngine::BASS_ChannelGetPosition(playerState.channel), paused);
    // Dragged to the right end, the release asks for the length itself.
    PlayPause();
    playerState.seekPercent = 100;
    SeekOnRelease();
    bool ended = false;
    for (int tick = 0; tick < 100 && !ended; ++tick) {
        Sleep(10);
        ended = EndOfTrackTest();
    }
    EXPECT_TRUE(ended);
}

TEST_F(Position, AnUnknownChannelLeavesTheDigitsAlone) {
    ShowTimeText(" 1:23.4");
    playerState.channel = 0;
    EXPECT_EQ(PositionText(), "");
    RefreshTimeDisplay();
    EXPECT_EQ(DigitsShown(), " 1:23.4");
}

TEST_F(Position, MeterShowsTheLevelScaledByTheVolume) {
    Fill({Fixture("wav_44k_stereo.wav")});
    LoadRow(0);
    const Bitmap empty = EmptyMeterImage();
    bool lit = false;
    for (int tick = 0; tick < 50 && !lit; ++tick) {
        RefreshLevelMeter();
        lit = Static_GetImage(leftMeter)->pixels != empty.pixels &&
              Static_GetImage(rightMeter)->pixels != empty.pixels;
    }
    EXPECT_TRUE(lit);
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
    bool replaced = false;
    for (int tick = 0; tick < 50 && !replaced; ++tick) {
        RefreshLevelMeter();
        replaced = Static_GetImage(leftMeter) != quiet;
    }
    ASSERT_TRUE(replaced);
    EXPECT_NE(Static_GetImage(leftMeter)->pixels, quiet->pixels);
}

}  // namespace
