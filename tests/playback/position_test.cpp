#include "playback/position.h"

#include <climits>

#include "platform/system.h"
#include "playback/transport.h"
#include "player_fixture.h"

namespace {

TEST(PositionFader, PercentFollowsThePositionAndGoesHomeAtTheEnd) {
    struct {
        std::int32_t position, length;
        int percent;
    } cases[] = {
        {0, 1000, 0},
        {500, 1000, 50},
        {995, 1000, 100},      // 99.5 rounds to 100, cut is 99
        {1000, 1000, 0},       // the end shows the knob at the start
        {-1, -1, 0},           // a released channel
        {5, 0, 0},             // no length
        {0, 0, 0},             //
        {INT32_MAX, 1, 1000},  // past the end: held in range
        {INT32_MIN, 1, -1000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PositionKnobPercent(c.position, c.length), c.percent)
            << c.position << "/" << c.length;
    }
}

using Position = PlayerFixture;

TEST_F(Position, ReleasingTheKnobSeeksOnlyWhilePlaying) {
    Fill({Fixture("wav_44k_stereo.wav")});
    LoadRow(0);
    WritablePlayerState().positionHeld = true;
    WritablePlayerState().seekPercent = 50;
    const auto sought = std::chrono::steady_clock::now();
    SeekOnRelease();
    EXPECT_FALSE(playerState.positionHeld);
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
    EXPECT_GE(calls->knobs[0], PositionKnobPercent(176400, playerState.trackLength));
    EXPECT_LE(calls->knobs[0], PositionKnobPercent(shown, playerState.trackLength));
    WritablePlayerState().positionHeld = true;
    RefreshPositionFader();
    EXPECT_EQ(calls->knobs.size(), 1u);  // held: the knob stays

    PlayPause();  // paused
    const std::int32_t paused = AudioEngine::PositionBytes(playerState.channel);
    WritablePlayerState().seekPercent = 0;
    WritablePlayerState().positionHeld = true;
    SeekOnRelease();
    EXPECT_FALSE(playerState.positionHeld);
    EXPECT_GE(AudioEngine::PositionBytes(playerState.channel), paused);
    // Dragged to the right end, the release asks for the length itself: the track has ended.
    PlayPause();
    WritablePlayerState().seekPercent = 100;
    SeekOnRelease();
    EXPECT_TRUE(EndOfTrackTest());
}

TEST_F(Position, AnUnknownChannelLeavesTheDigitsAlone) {
    ShowTimeText(" 1:23.4");
    WritablePlayerState().channel = 0;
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
    WritablePlayerState().volume = 0;
    RefreshLevelMeter();
    EXPECT_EQ(Static_GetImage(leftMeter)->pixels, empty.pixels);
    EXPECT_EQ(Static_GetImage(rightMeter)->pixels, empty.pixels);
}

TEST_F(Position, MeterKeepsAnUnchangedPictureAndReplacesAChangedOne) {
    WritablePlayerState().channel = 0;  // no level: empty bars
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
