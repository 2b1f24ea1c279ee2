// The desktop's media controls as the player sees them: the mappings between the bus's values
// and the player's, and requests taken by the real main loop, headless (no bus: the requests
// are posted as the bus would queue them).

#include "shell/media_controls_binding.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <set>

#include "platform/media_controls.h"
#include "platform/picture_control.h"
#include "platform/system.h"
#include "platform/window.h"
#include "playback/player_state.h"
#include "playback/position.h"
#include "playback/skin_hooks.h"
#include "playback/transport.h"
#include "player_fixture.h"
#include "playlist/playlist.h"
#include "shell/main_loop.h"
#include "shell/window_arrangement.h"
#include "skin/image_catalogue.h"
#include "skin/list_window.h"
#include "skin/playlist_window.h"
#include "skin/windows.h"

namespace {

TEST(MediaControlsMapping, VolumeBothWays) {
    EXPECT_EQ(MediaVolume(0), 0.0);
    EXPECT_EQ(MediaVolume(70), 0.7);
    EXPECT_EQ(MediaVolume(100), 1.0);
    struct Case {
        double bus;
        int volume;
    };
    const Case cases[] = {
        {0.0, 0},           {0.7, 70},
        {0.69, 69},         {0.71, 71},
        {0.004, 0},         {0.006, 1},
        {1.0, 100},         {-0.3, 0},
        {1.7, 100},         {std::numeric_limits<double>::infinity(), 100},
        {std::nan(""), -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VolumeFromMedia(c.bus), c.volume) << c.bus;
    }
    // Every volume comes back as itself, so small steps up and down never stick.
    for (int volume = 0; volume <= 100; ++volume) {
        EXPECT_EQ(VolumeFromMedia(MediaVolume(volume)), volume);
        EXPECT_EQ(VolumeFromMedia(MediaVolume(volume) + 0.01), std::min(volume + 1, 100));
    }
}

TEST(MediaControlsMapping, StatusFromTheTransportState) {
    struct Case {
        PlayState state;
        MediaStatus status;
    };
    for (const Case& c : {Case{PlayState::Stopped, MediaStatus::Stopped},
                          Case{PlayState::Playing, MediaStatus::Playing},
                          Case{PlayState::Paused, MediaStatus::Paused}}) {
        EXPECT_EQ(MediaStatusOf(c.state), c.status) << static_cast<int>(c.state);
    }
}

TEST(MediaControlsMapping, TrackFromTheRow) {
    struct Case {
        std::string file;
        std::string folder;
        std::string url;
    };
    const Case cases[] = {
        {"/home/u/Music/a b.ogg", "/elsewhere", "file:///home/u/Music/a%20b.ogg"},
        {"music/night_bus.mp3", "/home/u/zolva", "file:///home/u/zolva/music/night_bus.mp3"},
        {"./music/x.mod", "/home/u/zolva/", "file:///home/u/zolva/music/x.mod"},
        {"x.xm", "/", "file:///x.xm"},
        {"/tmp/\xc3\xa9t\xc3\xa9#1.wav", "/", "file:///tmp/%C3%A9t%C3%A9%231.wav"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TrackUrl(c.file, c.folder), c.url) << c.file;
    }

    const MediaTrack named =
        MediaTrackOf({"/m/walk.ogg", "Evening Walk", "0:25"}, 7, 25'000'000, "/");
    EXPECT_EQ(named.title, "Evening Walk");
    EXPECT_EQ(named.url, "file:///m/walk.ogg");
    EXPECT_EQ(named.lengthMicroseconds, 25'000'000);
    EXPECT_EQ(named.trackId, "/org/zolva/Player/Track/7");
    // A row without a title shows its file's name; each load has its own id.
    const MediaTrack untitled = MediaTrackOf({"/m/walk.ogg", "", ""}, 8, 0, "/");
    EXPECT_EQ(untitled.title, "walk.ogg");
    EXPECT_NE(untitled.trackId, named.trackId);

    EXPECT_EQ(BytesToMicroseconds(176'400, 176'400), 1'000'000);
    EXPECT_EQ(BytesToMicroseconds(44'100, 176'400), 250'000);
    EXPECT_EQ(BytesToMicroseconds(-1, 176'400), 0);  // no channel
    EXPECT_EQ(BytesToMicroseconds(176'400, 0), 0);   // rate unknown
}

void Post(MediaRequestKind kind, std::int64_t microseconds = 0, double volume = 0.0,
          bool on = false, std::string trackId = {}) {
    MediaRequest request;
    request.kind = kind;
    request.microseconds = microseconds;
    request.volume = volume;
    request.on = on;
    request.trackId = std::move(trackId);
    PostMediaRequest(request);
}

bool ShowsPicture(ControlId controlId, Picture picture) {
    const BitmapHandle shown = Static_GetImage(ControlById(controlId));
    const BitmapHandle expected = DecodePicture(picture);
    return shown != nullptr && expected != nullptr && shown->pixels == expected->pixels;
}

class MediaRequestFlow : public PlayerFixture {
  protected:
    void SetUp() override {
        while (TakeMediaRequest()) {
        }
        StartIn(SourceDir());
        Ticks(2);
    }
    // One request, then enough ticks for it and what follows it.
    void Request(MediaRequestKind kind, std::int64_t microseconds = 0, double volume = 0.0,
                 bool on = false, std::string trackId = {}) {
        Post(kind, microseconds, volume, on, std::move(trackId));
        Ticks(3);
    }
    double PositionSeconds() {
        return static_cast<double>(playerState.positionBytes) / BytesPerSecond(playerState.channel);
    }
};

TEST_F(MediaRequestFlow, TransportRequestsRunTheButtonsCommands) {
    ASSERT_EQ(MediaStateNow().status, MediaStatus::Playing);
    struct Step {
        MediaRequestKind kind;
        MediaStatus after;
    };
    const Step steps[] = {
        {MediaRequestKind::PlayPause, MediaStatus::Paused},
        {MediaRequestKind::Pause, MediaStatus::Paused},  // already paused: nothing
        {MediaRequestKind::Stop, MediaStatus::Stopped},  // unlike the Stop button, from Paused too
        {MediaRequestKind::Stop, MediaStatus::Stopped},  // already stopped: nothing
        {MediaRequestKind::Play, MediaStatus::Playing},  // starts the selected row
        {MediaRequestKind::Pause, MediaStatus::Paused},
        {MediaRequestKind::Play, MediaStatus::Playing},  // resumes
        {MediaRequestKind::Play, MediaStatus::Playing},  // already playing: nothing
        {MediaRequestKind::Pause, MediaStatus::Paused},
        {MediaRequestKind::PlayPause, MediaStatus::Playing},
        {MediaRequestKind::Stop, MediaStatus::Stopped},
    };
    for (const Step& step : steps) {
        Request(step.kind);
        EXPECT_EQ(MediaStateNow().status, step.after) << static_cast<int>(step.kind);
    }
    EXPECT_TRUE(ShowsPicture(ControlId::PlayPause, Picture::PlayNormal));
    EXPECT_FALSE(MediaStateNow().canPause);
    EXPECT_FALSE(MediaStateNow().canSeek);
}

// CanPlay tells whether Play would start or resume something; right after start-up, Stop then
// Play plays the first row again.
TEST_F(MediaRequestFlow, CanPlaySaysWhetherPlayWouldStartSomething) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        int playsRow;  // the row playing after Play; -1: nothing plays
    };
    const Case cases[] = {
        {"stopped right after start-up", [this] { Request(MediaRequestKind::Stop); }, 0},
        {"paused", [this] { Request(MediaRequestKind::Pause); }, 0},
        {"stopped, a row selected",
         [this] {
             Request(MediaRequestKind::Stop);
             SelectRow(3);
         },
         3},
        {"stopped, no row selected",
         [this] {
             Request(MediaRequestKind::Stop);
             SelectRow(-1);
         },
         -1},
    };
    for (const Case& c : cases) {
        c.setUp();
        Ticks(1);
        const bool plays = c.playsRow >= 0;
        EXPECT_EQ(MediaStateNow().canPlay, plays) << c.what;
        Request(MediaRequestKind::Play);
        EXPECT_EQ(IsPlaying(), plays) << c.what;
        if (plays) {
            EXPECT_EQ(Index(thePlaylist), c.playsRow) << c.what;
        }
        EXPECT_EQ(MediaStateNow().canPlay, plays) << c.what;
    }
}

TEST_F(MediaRequestFlow, NextAndPreviousMoveThroughThePlaylistAndTheMetadataFollows) {
    const MediaTrack first = MediaStateNow().track;
    EXPECT_EQ(first.title, "Zolva Theme");
    Request(MediaRequestKind::Next);
    EXPECT_EQ(Index(thePlaylist), 1);
    EXPECT_EQ(SelectedRow(), 1);
    EXPECT_EQ(playerState.playState, PlayState::Playing);
    const MediaTrack second = MediaStateNow().track;
    EXPECT_EQ(second.title, thePlaylist.entries[1].title);
    EXPECT_NE(second.trackId, first.trackId);
    EXPECT_TRUE(second.url.starts_with("file:///"));
    EXPECT_TRUE(second.url.ends_with("/music/evening_walk.ogg")) << second.url;
    // The demo tune is 25 s long; the length comes from the engine, not the row's text.
    EXPECT_NEAR(second.lengthMicroseconds / 1e6, 25.0, 1.5);
    Request(MediaRequestKind::Previous);
    EXPECT_EQ(Index(thePlaylist), 0);
    EXPECT_EQ(MediaStateNow().track.title, "Zolva Theme");
}

// While stopped, the metadata describes the entry Play would start, under an id that changes
// when that entry does; Play then starts that entry.
TEST_F(MediaRequestFlow, WhileStoppedTheMetadataIsTheEntryPlayWouldStart) {
    const MediaTrack first = MediaStateNow().track;
    Request(MediaRequestKind::Stop);
    EXPECT_EQ(MediaStateNow().track, first) << "the stopped track is the one Play starts again";
    std::set<std::string> ids = {first.trackId};
    struct Step {
        MediaRequestKind kind;
        int row;
    };
    for (const Step& step : {Step{MediaRequestKind::Next, 1}, Step{MediaRequestKind::Next, 2},
                             Step{MediaRequestKind::Previous, 1}}) {
        Request(step.kind);
        const MediaState state = MediaStateNow();
        ASSERT_EQ(state.status, MediaStatus::Stopped);
        EXPECT_EQ(RowToPlay(), step.row);
        EXPECT_EQ(state.track.title, thePlaylist.entries[step.row].title) << step.row;
        const std::string& file = thePlaylist.entries[step.row].file;
        EXPECT_TRUE(state.track.url.ends_with(file.substr(file.rfind('/') + 1))) << state.track.url;
        EXPECT_TRUE(ids.insert(state.track.trackId).second) << "a new id for row " << step.row;
        EXPECT_FALSE(state.canSeek);
        EXPECT_EQ(PlaybackMicrosecondsNow(), 0);
    }
    Request(MediaRequestKind::Play);
    EXPECT_EQ(MediaStateNow().status, MediaStatus::Playing);
    EXPECT_EQ(Index(thePlaylist), 1);
    EXPECT_EQ(MediaStateNow().track.title, thePlaylist.entries[1].title);
    EXPECT_GT(MediaStateNow().track.lengthMicroseconds, 0) << "loaded, its length is known";
}

TEST_F(MediaRequestFlow, OneRequestIsTakenPerTickAtTheDispatchStep) {
    Post(MediaRequestKind::Next);
    Post(MediaRequestKind::Next);
    Tick(tick);
    EXPECT_EQ(Index(thePlaylist), 1);
    Tick(tick);
    EXPECT_EQ(Index(thePlaylist), 2);
}

TEST_F(MediaRequestFlow, SeekAndSetPositionMoveWithinThePlayingTrack) {
    ASSERT_TRUE(TickUntil([&] { return PositionSeconds() > 0.2; }));
    // The seek is made at the dispatch step of the tick that takes it and the position is read
    // back at once: after that one tick it is where the seek put it. A relative seek counts from
    // the position read earlier in that tick, so it lands between 8 s after the last reading and
    // that plus the time the two ticks took.
    const unsigned seeksBefore = seekCount;
    const auto start = std::chrono::steady_clock::now();
    Tick(tick);
    const double before = PositionSeconds();
    Post(MediaRequestKind::Seek, 8'000'000);
    Tick(tick);
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(PositionSeconds() - before, 8.0 - 0.01);
    EXPECT_LE(PositionSeconds() - before, 8.0 + took + 0.01);
    EXPECT_EQ(seekCount, seeksBefore + 1);
    Post(MediaRequestKind::Seek, -60'000'000);  // before the start: to the start
    Tick(tick);
    EXPECT_LT(PositionSeconds(), 0.01);

    const MediaTrack track = MediaStateNow().track;
    Post(MediaRequestKind::SetPosition, 12'000'000, 0.0, false, track.trackId);
    Tick(tick);
    EXPECT_NEAR(PositionSeconds(), 12.0, 0.01);
    // Another track's id, or a place past the end: nothing moves.
    const unsigned seeksNow = seekCount;
    Request(MediaRequestKind::SetPosition, 3'000'000, 0.0, false, "/org/zolva/Player/Track/999");
    Request(MediaRequestKind::SetPosition, track.lengthMicroseconds + 1, 0.0, false, track.trackId);
    EXPECT_EQ(seekCount, seeksNow);
    EXPECT_GT(PositionSeconds(), 11.5);
    // A seek past the end goes on with the next song.
    Request(MediaRequestKind::Seek, 3'600'000'000);
    EXPECT_EQ(Index(thePlaylist), 1);
    EXPECT_EQ(playerState.playState, PlayState::Playing);
    // Paused, as with the fader, nothing is sought.
    Request(MediaRequestKind::Pause);
    const std::int32_t paused = playerState.positionBytes;
    Request(MediaRequestKind::Seek, 5'000'000);
    EXPECT_EQ(playerState.positionBytes, paused);
}

// A menu or dialog holds the tick while the bus is still served: the position the bus reads is
// asked of the engine at the read, not taken from the tick's last reading.
TEST_F(MediaRequestFlow, ThePositionTheBusReadsMovesWhileNoTickRuns) {
    ASSERT_TRUE(TickUntil([&] { return PositionSeconds() > 0.2; }));
    const std::int64_t tickReading = PlaybackMicroseconds();
    const std::int64_t before = PlaybackMicrosecondsNow();
    const auto start = std::chrono::steady_clock::now();
    Sleep(300);
    const std::int64_t after = PlaybackMicrosecondsNow();
    const double slept =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(PlaybackMicroseconds(), tickReading) << "no tick ran";
    EXPECT_GE(before, tickReading);
    EXPECT_NEAR((after - before) / 1e6, slept, 0.1);
    Request(MediaRequestKind::Stop);
    EXPECT_EQ(PlaybackMicrosecondsNow(), 0) << "stopped";
}

TEST_F(MediaRequestFlow, VolumeIsSetExactlyAndUnmutesAsAVolumeDragDoes) {
    Request(MediaRequestKind::SetVolume, 0, 0.42);
    EXPECT_EQ(playerState.volume, 42);
    EXPECT_EQ(MediaStateNow().volume, 0.42);
    ClickAt(CentreOf(ControlId::Mute));
    ASSERT_TRUE(playerState.muted);
    EXPECT_EQ(MediaStateNow().volume, 0.0) << "muted reads as silent";
    Request(MediaRequestKind::SetVolume, 0, 0.3);
    EXPECT_EQ(playerState.volume, 30);
    EXPECT_FALSE(playerState.muted);
    EXPECT_TRUE(ShowsPicture(ControlId::Mute, Picture::MuteNormal));
    Request(MediaRequestKind::SetVolume, 0, std::nan(""));
    EXPECT_EQ(playerState.volume, 30);
}

TEST_F(MediaRequestFlow, LoopAndShuffleSetTheSwitchesAndTheirButtons) {
    Request(MediaRequestKind::SetShuffle, 0, 0.0, true);
    EXPECT_TRUE(playerState.randomOrder);
    EXPECT_TRUE(MediaStateNow().shuffle);
    EXPECT_TRUE(ShowsPicture(ControlId::Random, Picture::RandomPressed));
    Request(MediaRequestKind::SetShuffle, 0, 0.0, true);  // already on: stays on
    EXPECT_TRUE(playerState.randomOrder);
    Request(MediaRequestKind::SetShuffle, 0, 0.0, false);
    EXPECT_FALSE(playerState.randomOrder);
    EXPECT_TRUE(ShowsPicture(ControlId::Random, Picture::RandomNormal));

    Request(MediaRequestKind::SetLoop, 0, 0.0, true);
    EXPECT_TRUE(playerState.loopPlaylist);
    EXPECT_TRUE(MediaStateNow().loopPlaylist);
    EXPECT_TRUE(ShowsPicture(ControlId::LoopLeft, Picture::LoopPressed));
    EXPECT_TRUE(ShowsPicture(ControlId::LoopRight, Picture::LoopPressed));
    Request(MediaRequestKind::SetLoop, 0, 0.0, true);
    EXPECT_TRUE(playerState.loopPlaylist);
    Request(MediaRequestKind::SetLoop, 0, 0.0, false);
    EXPECT_FALSE(playerState.loopPlaylist);
}

TEST_F(MediaRequestFlow, RaiseRestoresTheMinimizedPlayerAndQuitEndsIt) {
    MinimizePlayer();
    Ticks(2);
    ASSERT_TRUE(IsIconic(skinWindows.main));
    Request(MediaRequestKind::Raise);
    EXPECT_FALSE(IsIconic(skinWindows.main));
    EXPECT_TRUE(IsWindowVisible(skinWindows.main));
    Post(MediaRequestKind::Quit);
    EXPECT_FALSE(Tick(tick)) << "the loop ends after the tick that took Quit";
    EXPECT_TRUE(playerState.exitRequested);
}

TEST_F(MediaRequestFlow, AnEmptyPlaylistOffersNothingToPlayOrSkip) {
    Clear(thePlaylist);  // as Clear PlayList leaves it, without its question
    EmptyList();
    StopAndReset();
    Ticks(2);
    const MediaState state = MediaStateNow();
    EXPECT_EQ(state.status, MediaStatus::Stopped);
    EXPECT_TRUE(state.track.trackId.empty());
    EXPECT_FALSE(state.canPlay);
    EXPECT_FALSE(state.canGoNext);
    EXPECT_FALSE(state.canGoPrevious);
}

}  // namespace
