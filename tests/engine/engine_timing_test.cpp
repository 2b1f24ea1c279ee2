// The engine library through its entry points, in real time: slides, pause and resume,
// seeking while playing, natural ends and levels, with SDL's dummy output, which plays at
// real-time pace. Time bounds come from clocks read around each call, never from the length of
// a sleep; the cases run one at a time (RUN_SERIAL) so that other tests cannot starve them.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <thread>

#include "engine/engine_api.h"
#include "engine_api_fixture.h"
#include "engine_test_files.h"

namespace {

using engine_test::EngineTest;
using engine_test::FixturePath;
using engine_test::kGone;
using engine_test::kPlayFlags;
using engine_test::kProbeFlags;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

double Elapsed(Clock::duration span) {
    return std::chrono::duration<double>(span).count();
}

// Bytes a channel plays in `seconds`, and one frame more for rounding.
uint64_t BytesIn(double seconds, uint32_t rate, uint32_t frameBytes) {
    return static_cast<uint64_t>(std::max(seconds, 0.0) * rate) * frameBytes + frameBytes;
}

// The output's device buffer (frames); a pause lets what it already holds play out, and the
// frame heard lags what was mixed by up to two of them.
constexpr uint64_t kDeviceFrames = 2048;
// Long enough for what the device holds at a pause (two buffers at 44.1 kHz) to play out.
constexpr auto kPlayOut = std::chrono::milliseconds(2 * kDeviceFrames * 1000 / 44100 + 60);

TEST_F(EngineTest, SlideGlidesVolumeOverTheGivenTime) {
    EngineHandle handle = Stream("wav_44k_stereo.wav", kPlayFlags);
    ASSERT_NE(handle, 0u);
    ASSERT_EQ(BASS_ChannelPlay(handle, 0), 1);
    auto start = Clock::now();
    ASSERT_EQ(BASS_ChannelSlideAttributes(handle, -1, 0, -101, 400), 1);
    auto started = Clock::now();
    std::this_thread::sleep_until(start + 200ms);
    auto before = Clock::now();
    uint32_t volume = 0;
    int32_t pan = 7;
    ASSERT_EQ(BASS_ChannelGetAttributes(handle, nullptr, &volume, &pan), 1);
    auto read = Clock::now();
    // The slide began between `start` and `started` and was read between `before` and `read`.
    double most = 100 * (1 - Elapsed(before - started) / 0.4);
    double least = 100 * (1 - Elapsed(read - start) / 0.4);
    EXPECT_LE(volume, std::ceil(std::clamp(most, 0.0, 100.0)) + 1);
    EXPECT_GE(volume, std::floor(std::clamp(least, 0.0, 100.0)) - 1);
    EXPECT_EQ(pan, 0) << "pan -101 leaves the pan";
    std::this_thread::sleep_until(started + 410ms);
    ASSERT_EQ(BASS_ChannelGetAttributes(handle, nullptr, &volume, nullptr), 1);
    EXPECT_EQ(volume, 0u);
    // A set ends a slide at once; a slide of 0 ms is a set: both read back at once.
    ASSERT_EQ(BASS_ChannelSlideAttributes(handle, -1, 100, 50, 10000), 1);
    ASSERT_EQ(BASS_ChannelSetAttributes(handle, -1, 30, -101), 1);
    ASSERT_EQ(BASS_ChannelSlideAttributes(handle, -1, -1, -20, 0), 1);
    ASSERT_EQ(BASS_ChannelGetAttributes(handle, nullptr, &volume, &pan), 1);
    EXPECT_EQ(volume, 30u);
    EXPECT_EQ(pan, -20);
    EXPECT_EQ(BASS_ChannelSlideAttributes(handle, -1, 120, -101, 50), 0);
}

TEST_F(EngineTest, PlayPauseResumeKeepsThePositionHeard) {
    constexpr uint32_t kRate = 44100;
    constexpr uint32_t kFrame = 4;
    EngineHandle handle = Stream("wav_44k_stereo.wav", 0);
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(BASS_ChannelPause(handle), 0) << "not playing";
    EXPECT_EQ(BASS_ChannelGetLevel(handle), 0u);
    auto start = Clock::now();
    ASSERT_EQ(BASS_ChannelPlay(handle, 0), 1);
    std::this_thread::sleep_for(500ms);
    auto before = Clock::now();
    uint64_t playing = BASS_ChannelGetPosition(handle);
    auto read = Clock::now();
    // Never ahead of the time played; behind it by the device's buffers and, on a loaded
    // machine, a little more.
    EXPECT_LE(playing, BytesIn(Elapsed(read - start), kRate, kFrame))
        << "the position runs ahead of the clock";
    EXPECT_GE(playing + BytesIn(0.2, kRate, kFrame),
              BytesIn(Elapsed(before - start), kRate, kFrame))
        << "the position lags far behind the clock";
    ASSERT_EQ(BASS_ChannelPause(handle), 1);
    auto pausedAt = Clock::now();
    std::this_thread::sleep_for(kPlayOut);
    uint64_t paused = BASS_ChannelGetPosition(handle);
    EXPECT_GE(paused, playing);
    EXPECT_LE(paused - playing,
              BytesIn(Elapsed(pausedAt - before), kRate, kFrame) + 2 * kDeviceFrames * kFrame)
        << "after a pause only what the device holds plays out";
    std::this_thread::sleep_for(150ms);
    EXPECT_EQ(BASS_ChannelGetPosition(handle), paused) << "pause keeps the position";
    EXPECT_EQ(BASS_ChannelGetLevel(handle), 0u) << "no level while paused";
    auto resumedAt = Clock::now();
    ASSERT_EQ(BASS_ChannelPlay(handle, 0), 1);
    std::this_thread::sleep_for(150ms);
    uint64_t resumed = BASS_ChannelGetPosition(handle);
    auto readResumed = Clock::now();
    EXPECT_GE(resumed, paused);
    EXPECT_LE(resumed - paused, BytesIn(Elapsed(readResumed - resumedAt), kRate, kFrame))
        << "resume goes on from the pause";
    auto restartedAt = Clock::now();
    ASSERT_EQ(BASS_ChannelPlay(handle, 1), 1);
    uint64_t restarted = BASS_ChannelGetPosition(handle);
    EXPECT_LE(restarted, BytesIn(Elapsed(Clock::now() - restartedAt), kRate, kFrame))
        << "restart plays from the start";
}

// A seek puts the position on the frame asked for (rounded down to a whole frame), for every
// kind of channel, and playing goes on from there; positions are read right after each seek.
TEST_F(EngineTest, SetPositionSeeksStreamsAndMusic) {
    for (const char* name : {"wav_22k_mono.wav", "mp3_vbr.mp3", "ogg_48k_mono.ogg", "song.it"}) {
        SCOPED_TRACE(name);
        std::string path = FixturePath(name);
        EngineHandle handle = BASS_StreamCreateFile(0, path.c_str(), 0, 0, 0);
        if (handle == 0) {
            handle = BASS_MusicLoad(0, path.c_str(), 0, 0, 0, 0);
        }
        ASSERT_NE(handle, 0u);
        EngineChannelInfo info{};
        ASSERT_EQ(BASS_ChannelGetInfo(handle, &info), 1);
        uint32_t frame = info.channels * 2;
        uint64_t length = BASS_ChannelGetLength(handle);
        uint64_t middle = length / 2 / frame * frame;
        ASSERT_EQ(BASS_ChannelSetPosition(handle, middle + 1), 1);
        EXPECT_EQ(BASS_ChannelGetPosition(handle), middle) << "rounded down to a whole frame";
        EXPECT_EQ(BASS_ChannelSetPosition(handle, length + frame), 0);
        EXPECT_EQ(BASS_ChannelGetPosition(handle), middle);
        auto start = Clock::now();
        ASSERT_EQ(BASS_ChannelPlay(handle, 0), 1);
        std::this_thread::sleep_for(200ms);
        uint64_t position = BASS_ChannelGetPosition(handle);
        auto read = Clock::now();
        EXPECT_GT(position, middle);
        EXPECT_LE(position - middle, BytesIn(Elapsed(read - start), info.rate, frame));
        auto seekedAt = Clock::now();
        ASSERT_EQ(BASS_ChannelSetPosition(handle, 0), 1);
        EXPECT_LE(BASS_ChannelGetPosition(handle),
                  BytesIn(Elapsed(Clock::now() - seekedAt), info.rate, frame))
            << "a seek while playing goes on from the new place";
    }
}

// At its natural end an auto-free channel is released (length and position -1); one without
// the flag stops with its position at its length.
TEST_F(EngineTest, NaturalEndReleasesAutoFreeChannels) {
    for (const char* name : {"mp3_22k_mono.mp3", "ogg_vorbis.ogg", "song.mtm", "song.xm"}) {
        for (EngineFlags flags : {kPlayFlags, EngineFlags{0}}) {
            SCOPED_TRACE(testing::Message() << name << " flags " << flags);
            std::string path = FixturePath(name);
            EngineHandle handle = BASS_StreamCreateFile(0, path.c_str(), 0, 0, flags);
            if (handle == 0) {
                handle = BASS_MusicLoad(0, path.c_str(), 0, 0, flags, 0);
            }
            ASSERT_NE(handle, 0u);
            EngineChannelInfo info{};
            ASSERT_EQ(BASS_ChannelGetInfo(handle, &info), 1);
            uint64_t length = BASS_ChannelGetLength(handle);
            uint64_t frame = info.channels * 2;
            uint64_t nearEnd = length - static_cast<uint64_t>(info.rate) * frame * 3 / 10;
            ASSERT_EQ(BASS_ChannelSetPosition(handle, nearEnd / frame * frame), 1);
            ASSERT_EQ(BASS_ChannelPlay(handle, 0), 1);
            if (flags & BASS_STREAM_AUTOFREE) {
                EXPECT_TRUE(WaitGone(handle, 2000ms));
                EXPECT_EQ(BASS_ChannelPlay(handle, 0), 0);
                continue;
            }
            EXPECT_FALSE(WaitGone(handle, 1200ms)) << "released without the flag";
            EXPECT_EQ(BASS_ChannelGetPosition(handle), length);
            EXPECT_EQ(BASS_ChannelGetLevel(handle), 0u);
            EXPECT_EQ(BASS_StreamFree(handle), 1);
        }
    }
}

TEST_F(EngineTest, StopReleasesAutoFreeChannelsOnly) {
    EngineHandle autoFree = Stream("wav_44k_stereo.wav", kPlayFlags);
    EngineHandle kept = Stream("wav_44k_stereo.wav", 0);
    EngineHandle probe = Stream("wav_44k_stereo.wav", kProbeFlags);
    ASSERT_NE(autoFree, 0u);
    ASSERT_NE(kept, 0u);
    ASSERT_EQ(BASS_ChannelPlay(autoFree, 0), 1);
    ASSERT_EQ(BASS_ChannelPlay(kept, 0), 1);
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(BASS_ChannelStop(autoFree), 1);
    EXPECT_EQ(BASS_ChannelGetLength(autoFree), kGone);
    EXPECT_EQ(BASS_ChannelStop(kept), 1);
    EXPECT_NE(BASS_ChannelGetLength(kept), kGone);
    EXPECT_EQ(BASS_ChannelGetLevel(kept), 0u);
    EXPECT_EQ(BASS_ChannelStop(probe), 1) << "a never played auto-free channel";
    EXPECT_EQ(BASS_ChannelGetPosition(probe), kGone);
    // The player's order: stop, then free, on a channel already released by the stop.
    EXPECT_EQ(BASS_StreamFree(autoFree), 0);
    EXPECT_EQ(BASS_StreamFree(kept), 1);
}

// The level is the recent peak before volume and pan, per side: the wave tunes peak at half
// of full scale (16384) whatever the volume and pan; a module just sounds.
TEST_F(EngineTest, LevelIsThePeakBeforeVolumeAndPan) {
    struct LevelCase {
        const char* name;
        int32_t volume;
        int32_t pan;
        uint32_t peak;  // 0: not known
    };
    for (LevelCase c :
         {LevelCase{"wav_44k_stereo.wav", 100, 0, 16384},
          LevelCase{"wav_22k_mono.wav", 0, 100, 16384}, LevelCase{"song.s3m", 20, -100, 0}}) {
        SCOPED_TRACE(c.name);
        std::string path = FixturePath(c.name);
        EngineHandle handle = BASS_StreamCreateFile(0, path.c_str(), 0, 0, 0);
        if (handle == 0) {
            handle = BASS_MusicLoad(0, path.c_str(), 0, 0, 0, 0);
        }
        ASSERT_NE(handle, 0u);
        ASSERT_EQ(BASS_ChannelSetAttributes(handle, -1, c.volume, c.pan), 1);
        ASSERT_EQ(BASS_ChannelPlay(handle, 0), 1);
        uint32_t loudest = 0;
        uint32_t left = 0;
        uint32_t right = 0;
        for (int i = 0; i < 40; ++i) {
            std::this_thread::sleep_for(10ms);
            uint32_t level = BASS_ChannelGetLevel(handle);
            if ((level & 0xFFFF) + (level >> 16) > loudest) {
                loudest = (level & 0xFFFF) + (level >> 16);
                left = level & 0xFFFF;
                right = level >> 16;
            }
        }
        EXPECT_GT(left, 1000u);
        EXPECT_GT(right, 1000u);
        EXPECT_LE(left, 32768u);
        EXPECT_LE(right, 32768u);
        if (c.peak != 0) {
            // Within 2 %: 20 ms of a sampled (and for the mono one, resampled) sine.
            EXPECT_NEAR(left, c.peak, c.peak / 50);
            EXPECT_NEAR(right, c.peak, c.peak / 50);
        }
        if (std::string(c.name).find("mono") != std::string::npos) {
            EXPECT_EQ(left, right);
        }
        BASS_StreamFree(handle);
    }
}

}  // namespace
