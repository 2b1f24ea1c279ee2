#include "playback/transport.h"

#include "platform/system.h"
#include "playback/position.h"
#include "player_fixture.h"

namespace {

using Transport = PlayerFixture;

std::int32_t PositionOf(std::uint32_t channel) {
    return AudioEngine::PositionBytes(channel);
}

TEST_F(Transport, LoadRowPlaysTheEntryAndMakesItCurrent) {
    Fill({Fixture("song.xm"), Fixture("wav_44k_stereo.wav")});
    LoadRow(1);
    EXPECT_EQ(playerState.playState, PlayState::Playing);
    EXPECT_NE(playerState.playState, PlayState::Paused);
    EXPECT_NE(playerState.channel, 0u);
    EXPECT_EQ(playerState.currentPath, Fixture("wav_44k_stereo.wav"));
    EXPECT_EQ(playerState.trackLength, 2 * 176400);
    EXPECT_EQ(Index(thePlaylist), 1);
    EXPECT_EQ(calls->titles.back(), "wav_44k_stereo.wav|0:02");
    EXPECT_EQ(calls->states.back(), PlayState::Playing);
    EXPECT_EQ(calls->knobs.back(), 0);
    // A module is opened by the second engine call.
    const std::uint32_t first = playerState.channel;
    LoadRow(0);
    EXPECT_NE(playerState.channel, 0u);
    EXPECT_NE(playerState.channel, first);
    EXPECT_EQ(playerState.trackLength, AudioEngine::LengthBytes(playerState.channel));
    EXPECT_EQ(AudioEngine::LengthBytes(first), -1);  // the old channel is released
    EXPECT_EQ(calls->titles.back(), " Zolva  XM Tune     |0:04");
}

TEST_F(Transport, PauseKeepsThePositionAndResumeGoesOnFromIt) {
    Fill({Fixture("wav_44k_stereo.wav")});
    LoadRow(0);
    const std::uint32_t channel = playerState.channel;
    ASSERT_TRUE(PollUntil([&] { return PositionOf(channel) > 0; }));
    PlayPause();
    EXPECT_NE(playerState.playState, PlayState::Playing);
    EXPECT_EQ(playerState.playState, PlayState::Paused);
    EXPECT_EQ(calls->states.back(), PlayState::Paused);
    // What was already on its way to the speakers is heard out; then the position rests.
    std::int32_t paused = -1;
    ASSERT_TRUE(PollUntil([&] {
        const std::int32_t before = PositionOf(channel);
        Sleep(100);
        paused = PositionOf(channel);
        return paused == before;
    }));
    EXPECT_GT(paused, 0);
    EXPECT_LT(paused, playerState.trackLength);
    // Stop does nothing while paused.
    calls->states.clear();
    StopPlayback();
    EXPECT_EQ(playerState.playState, PlayState::Paused);
    EXPECT_TRUE(calls->states.empty());
    EXPECT_EQ(PositionOf(channel), paused);
    PlayPause();
    const auto resumed = std::chrono::steady_clock::now();
    EXPECT_EQ(playerState.playState, PlayState::Playing);
    EXPECT_NE(playerState.playState, PlayState::Paused);
    EXPECT_EQ(playerState.channel, channel);
    EXPECT_EQ(calls->states.back(), PlayState::Playing);
    // It goes on from where it rested, never from the start, and no faster than time passes.
    EXPECT_GE(PositionOf(channel), paused);
    std::int32_t later = paused;
    ASSERT_TRUE(PollUntil([&] {
        later = PositionOf(channel);
        return later > paused;
    }));
    EXPECT_LE(later - paused, MostBytesHeardIn(std::chrono::steady_clock::now() - resumed, 44100));
}

TEST_F(Transport, StopsReleaseTheChannelAndResetTheDisplays) {
    Fill({Fixture("wav_44k_stereo.wav")});
    LoadRow(0);
    ShowTimeText(" 1:23.4");
    StopPlayback();
    EXPECT_NE(playerState.playState, PlayState::Playing);
    EXPECT_NE(playerState.playState, PlayState::Paused);
    EXPECT_EQ(calls->states.back(), PlayState::Stopped);
    EXPECT_EQ(AudioEngine::LengthBytes(playerState.channel), -1);
    EXPECT_EQ(DigitsShown(), " 0:00.0");
    EXPECT_EQ(Static_GetImage(leftMeter)->pixels, EmptyMeterImage().pixels);

    LoadRow(0);
    PlayPause();  // paused
    WritablePlayerState().positionHeld = true;
    ShowTimeText(" 1:23.4");
    calls->knobs.clear();
    StopAndReset();
    EXPECT_NE(playerState.playState, PlayState::Playing);
    EXPECT_NE(playerState.playState, PlayState::Paused);
    EXPECT_FALSE(playerState.positionHeld);
    EXPECT_EQ(DigitsShown(), " 0:00.0");
    EXPECT_TRUE(calls->knobs.empty());  // the knob stays where it is
    EXPECT_EQ(AudioEngine::LengthBytes(playerState.channel), -1);
}

TEST_F(Transport, PlayPauseWhileStoppedPlaysTheSelectedRow) {
    Fill({Fixture("wav_22k_mono.wav"), Fixture("song.mod")});
    WritablePlayerState().positionHeld = true;
    ListBox_SetCurSel(list, 1);
    PlayPause();
    EXPECT_FALSE(playerState.positionHeld);
    EXPECT_EQ(RowToPlay(), 1);
    EXPECT_EQ(Index(thePlaylist), 1);
    EXPECT_EQ(playerState.playState, PlayState::Playing);
    EXPECT_EQ(playerState.currentPath, Fixture("song.mod"));
    // Restart after another row was selected starts that row.
    ListBox_SetCurSel(list, 0);
    RestartPlayback();
    EXPECT_EQ(playerState.playState, PlayState::Playing);
    EXPECT_EQ(playerState.currentPath, Fixture("wav_22k_mono.wav"));
    // With no row selected nothing plays.
    StopPlayback();
    ListBox_SetCurSel(list, -1);
    calls->knobs.clear();
    PlayPause();
    EXPECT_EQ(RowToPlay(), -1);
    EXPECT_NE(playerState.playState, PlayState::Playing);
    EXPECT_EQ(calls->knobs, std::vector<int>{0});
}

TEST_F(Transport, RowsThatCannotPlayArePassedOverAtTheNextTest) {
    Fill({Fixture("wav_44k_stereo.wav"), Fixture("bad_random.mp3")});
    thePlaylist.entries.push_back({"", "No Path", "0:00"});
    EmptyList();
    RefillList();
    struct {
        int row;
        int playing;      // after LoadRow
        bool endsAtOnce;  // the end-of-track test fires right away
    } cases[] = {
        {1, 1, true},   // the engine opens neither way: channel 0, still Playing
        {5, 1, true},   // outside the list: the old channel is released, the state kept
        {-1, 1, true},  //
        {0, 1, false},  // a playable row
        {2, 1, false},  // an empty path: nothing loads, the old channel is gone, flags kept
    };
    for (const auto& c : cases) {
        LoadRow(0);
        const std::uint32_t old = playerState.channel;
        LoadRow(c.row);
        EXPECT_EQ(IsPlaying(), c.playing == 1) << c.row;
        EXPECT_EQ(AudioEngine::LengthBytes(old), -1) << c.row;
        if (c.row == 2) {
            EXPECT_EQ(calls->titles.back(), "No Path|0:00");
            EXPECT_TRUE(EndOfTrackTest());  // the released channel reads -1 and -1
            continue;
        }
        EXPECT_EQ(EndOfTrackTest(), c.endsAtOnce) << c.row;
        if (c.endsAtOnce) {
            EXPECT_NE(playerState.playState, PlayState::Playing) << c.row;
            EXPECT_EQ(DigitsShown(), " 0:00.0");
        }
    }
}

TEST_F(Transport, ATrackEndsAtItsNaturalEnd) {
    Fill({Fixture("wav_48k_stereo.wav")});
    const auto started = std::chrono::steady_clock::now();
    LoadRow(0);
    EXPECT_FALSE(EndOfTrackTest());
    ASSERT_TRUE(PollUntil([] { return EndOfTrackTest(); }));
    // Not before the whole second of it could be heard.
    EXPECT_GE(MostBytesHeardIn(std::chrono::steady_clock::now() - started, 48000),
              playerState.trackLength);
    EXPECT_NE(playerState.playState, PlayState::Playing);
    EXPECT_EQ(calls->knobs.back(), 0);
}

TEST_F(Transport, ShutdownStopsTheSoundAndReleasesTheEngine) {
    Fill({Fixture("wav_44k_stereo.wav")});
    LoadRow(0);
    const std::uint32_t channel = playerState.channel;
    ShutdownPlayback();
    EXPECT_TRUE(playerState.exitRequested);
    EXPECT_NE(playerState.playState, PlayState::Playing);
    EXPECT_EQ(AudioEngine::Module(), nullptr);
    EXPECT_EQ(AudioEngine::LengthBytes(channel), 0);  // nothing is loaded any more
    // Bring the engine back for the tests after this one.
    SetUpTestSuite();
}

}  // namespace
