// The engine library through its entry points, on the generated fixtures, with SDL's dummy
// output (real-time pace, no sound).
#include "engine/engine_api.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "engine_test_files.h"

namespace {

using engine_test::FixturePath;
using namespace std::chrono_literals;

constexpr uint64_t kGone = ~uint64_t{0};
constexpr EngineFlags kPlayFlags = BASS_STREAM_AUTOFREE;
constexpr EngineFlags kProbeFlags =
    BASS_STREAM_AUTOFREE | BASS_STREAM_PRESCAN | BASS_SAMPLE_SOFTWARE;

class EngineTest : public testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound device in tests
        ASSERT_EQ(BASS_Init(-1, 44100, 0, nullptr, nullptr), 1);
    }
    void TearDown() override { BASS_Free(); }

    static EngineHandle Stream(const std::string& name, EngineFlags flags = kProbeFlags) {
        std::string path = FixturePath(name);
        return BASS_StreamCreateFile(0, path.c_str(), 0, 0, flags);
    }
    static EngineHandle Music(const std::string& path, EngineFlags flags = kProbeFlags) {
        return BASS_MusicLoad(0, path.c_str(), 0, 0, flags, 0);
    }
    static double Seconds(EngineHandle handle, uint64_t bytes) {
        EngineChannelInfo info{};
        EXPECT_EQ(BASS_ChannelGetInfo(handle, &info), 1);
        return static_cast<double>(bytes) / (info.rate * info.channels * 2.0);
    }
    // Polls until the channel is gone or `limit` passes; gives whether it went.
    static bool WaitGone(EngineHandle handle, std::chrono::milliseconds limit) {
        auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            uint64_t length = BASS_ChannelGetLength(handle);
            uint64_t position = BASS_ChannelGetPosition(handle);
            if (length == kGone) {
                return position == kGone;
            }
            EXPECT_LE(position, length) << "the position passed the length";
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }
};

struct StreamCase {
    const char* name;
    uint32_t rate;
    uint32_t channels;  // as reported
    double seconds;
    double tolerance;
    uint32_t kind;
};

class StreamFormatTest : public EngineTest, public testing::WithParamInterface<StreamCase> {};

TEST_P(StreamFormatTest, OpensAsStreamWithRateChannelsAndLength) {
    const StreamCase& c = GetParam();
    EngineHandle handle = Stream(c.name);
    ASSERT_NE(handle, 0u) << c.name;
    EngineChannelInfo info{};
    ASSERT_EQ(BASS_ChannelGetInfo(handle, &info), 1);
    EXPECT_EQ(info.rate, c.rate);
    EXPECT_EQ(info.channels, c.channels);
    EXPECT_EQ(info.kind, c.kind);
    uint32_t rate = 0;
    ASSERT_EQ(BASS_ChannelGetAttributes(handle, &rate, nullptr, nullptr), 1);
    EXPECT_EQ(rate, c.rate);
    uint64_t length = BASS_ChannelGetLength(handle);
    EXPECT_EQ(length % (c.channels * 2), 0u);
    EXPECT_NEAR(Seconds(handle, length), c.seconds, c.tolerance + 1e-6);
    EXPECT_NEAR(BASS_ChannelBytes2Seconds(handle, length), c.seconds, c.tolerance + 1e-4);
    EXPECT_EQ(BASS_ChannelGetPosition(handle), 0u);
    EXPECT_EQ(BASS_MusicLoad(0, FixturePath(c.name).c_str(), 0, 0, kProbeFlags, 0), 0u)
        << "a stream must not open as a music";
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, StreamFormatTest,
    testing::Values(StreamCase{"wav_44k_stereo.wav", 44100, 2, 2.0, 0, ENGINE_KIND_WAV},
                    StreamCase{"wav_22k_mono.wav", 22050, 1, 1.5, 0, ENGINE_KIND_WAV},
                    StreamCase{"wav_48k_stereo.wav", 48000, 2, 1.0, 0, ENGINE_KIND_WAV},
                    StreamCase{"wav_float_6ch.wav", 44100, 2, 1.0, 0, ENGINE_KIND_WAV},
                    StreamCase{"mp3_id3v1.mp3", 44100, 2, 2.0, 0.08, ENGINE_KIND_MP3},
                    StreamCase{"mp3_plain.mp3", 44100, 2, 2.0, 0.08, ENGINE_KIND_MP3},
                    StreamCase{"mp3_vbr.mp3", 44100, 2, 3.0, 0.08, ENGINE_KIND_MP3},
                    StreamCase{"mp3_22k_mono.mp3", 22050, 1, 1.5, 0.08, ENGINE_KIND_MP3},
                    StreamCase{"mp3_id3v2.mp3", 44100, 2, 2.0, 0.08, ENGINE_KIND_MP3},
                    StreamCase{"mp3_id3v24_utf8.mp3", 44100, 2, 2.0, 0.08, ENGINE_KIND_MP3},
                    StreamCase{"ogg_vorbis.ogg", 44100, 2, 2.0, 0, ENGINE_KIND_OGG},
                    StreamCase{"ogg_48k_mono.ogg", 48000, 1, 1.0, 0, ENGINE_KIND_OGG}),
    [](const auto& param) {
        std::string name = param.param.name;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return name;
    });

struct MusicCase {
    const char* name;
    double seconds;
    const char* songName;
};

class MusicFormatTest : public EngineTest, public testing::WithParamInterface<MusicCase> {};

TEST_P(MusicFormatTest, OpensOnlyAsMusicWithExactLengthAndStoredName) {
    const MusicCase& c = GetParam();
    std::string path = FixturePath(c.name);
    EXPECT_EQ(BASS_StreamCreateFile(0, path.c_str(), 0, 0, kProbeFlags), 0u)
        << "a module taken for a stream";
    EngineHandle handle = Music(path);
    ASSERT_NE(handle, 0u);
    EngineChannelInfo info{};
    ASSERT_EQ(BASS_ChannelGetInfo(handle, &info), 1);
    EXPECT_EQ(info.rate, 44100u);
    EXPECT_EQ(info.channels, 2u);
    uint64_t length = BASS_ChannelGetLength(handle);
    EXPECT_NEAR(static_cast<double>(length), c.seconds * 44100 * 4, 4.0);
    EXPECT_NEAR(BASS_ChannelBytes2Seconds(handle, length), c.seconds, 1e-4);
    const char* name = BASS_ChannelGetTags(handle, BASS_TAG_MUSIC_NAME);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, c.songName);
    EXPECT_EQ(BASS_ChannelGetTags(handle, BASS_TAG_ID3), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, MusicFormatTest,
                         testing::Values(MusicCase{"song.mod", 3.84, "Zolva Mod Tune"},
                                         MusicCase{"song.xm", 4.0, " Zolva  XM Tune     "},
                                         MusicCase{"song.s3m", 5.12, "Zolva S3M Tune"},
                                         MusicCase{"song.it", 3.2, "Zolva IT Tune"},
                                         MusicCase{"song.mtm", 2.56, "Zolva MTM Tune"}),
                         [](const auto& param) {
                             std::string name = param.param.name;
                             return name.substr(name.find('.') + 1);
                         });

TEST_F(EngineTest, SharedModulesOpenAsMusicOnly) {
    std::string dir = engine_test::SharedFixturesDir();
    if (dir.empty() || !std::filesystem::is_directory(dir)) {
        GTEST_SKIP() << "no shared fixtures folder (ZOLVA_SHARED_FIXTURES): mo3 files are only "
                        "written by their maker's encoder, so none can be generated here";
    }
    int mo3Files = 0;
    for (const auto& item : std::filesystem::directory_iterator(dir)) {
        std::string extension = item.path().extension().string();
        for (char& ch : extension) {
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        }
        if (extension != ".mo3" && extension != ".mtm") {
            continue;
        }
        SCOPED_TRACE(item.path().string());
        std::string path = item.path().string();
        EXPECT_EQ(BASS_StreamCreateFile(0, path.c_str(), 0, 0, kProbeFlags), 0u);
        EngineHandle handle = Music(path);
        ASSERT_NE(handle, 0u);
        EXPECT_GT(BASS_ChannelBytes2Seconds(handle, BASS_ChannelGetLength(handle)), 0.1f);
        EXPECT_NE(BASS_ChannelGetTags(handle, BASS_TAG_MUSIC_NAME), nullptr);
        mo3Files += extension == ".mo3";
    }
    if (mo3Files == 0) {
        GTEST_SKIP() << "no mo3 file in " << dir;
    }
}

// Bad input gives no channel, or one that ends at once; never a crash, hang or leak.
TEST_F(EngineTest, BadInputGivesNoChannelOrOneThatEndsAtOnce) {
    const char* names[] = {"bad_empty.mp3",    "bad_random.mp3",    "bad_random.ogg",
                           "bad_random.xm",    "bad_truncated.wav", "bad_truncated.ogg",
                           "bad_truncated.xm", "bad_header.it",     "bad_id3_only.mp3",
                           "bad_folder.mp3",   "no_such_file.mp3"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        std::string path = FixturePath(name);
        EngineHandle stream = BASS_StreamCreateFile(0, path.c_str(), 0, 0, kPlayFlags);
        EngineHandle music = stream != 0 ? 0 : Music(path, kPlayFlags);
        EngineHandle handle = stream != 0 ? stream : music;
        if (handle == 0) {
            continue;
        }
        EXPECT_LT(BASS_ChannelBytes2Seconds(handle, BASS_ChannelGetLength(handle)), 0.1f);
        ASSERT_EQ(BASS_ChannelPlay(handle, 0), 1);
        EXPECT_TRUE(WaitGone(handle, 1000ms));
    }
    // Specific refusals the player relies on.
    EXPECT_EQ(Stream("bad_id3_only.mp3"), 0u);
    EXPECT_EQ(Stream("bad_random.mp3"), 0u);
    EXPECT_EQ(Music(FixturePath("bad_random.xm")), 0u);
    EXPECT_EQ(Music(FixturePath("bad_header.it")), 0u);
    EXPECT_EQ(BASS_StreamCreateFile(0, nullptr, 0, 0, 0), 0u);
    EXPECT_EQ(BASS_StreamCreateFile(1, nullptr, 0, 10, 0), 0u);
    EXPECT_EQ(BASS_StreamCreateFile(0, FixturePath("mp3_plain.mp3").c_str(), 1u << 30, 0, 0), 0u);
}

TEST_F(EngineTest, OpensFromMemoryAndFromAWindowOfAFile) {
    auto bytes = engine_test::ReadBytes(FixturePath("mp3_plain.mp3"));
    ASSERT_FALSE(bytes.empty());
    EngineHandle fromFile = Stream("mp3_plain.mp3");
    EngineHandle fromMemory = BASS_StreamCreateFile(1, bytes.data(), 0, bytes.size(), 0);
    ASSERT_NE(fromMemory, 0u);
    EXPECT_EQ(BASS_ChannelGetLength(fromMemory), BASS_ChannelGetLength(fromFile));
    auto module = engine_test::ReadBytes(FixturePath("song.xm"));
    EngineHandle music = BASS_MusicLoad(1, module.data(), 0, module.size(), 0, 0);
    ASSERT_NE(music, 0u);
    EXPECT_STREQ(BASS_ChannelGetTags(music, BASS_TAG_MUSIC_NAME), " Zolva  XM Tune     ");
}

// Every call on handle 0, on a released handle and on one never given out fails cleanly.
TEST_F(EngineTest, CallsOnAbsentHandlesFail) {
    EngineHandle released = Stream("wav_48k_stereo.wav");
    ASSERT_NE(released, 0u);
    ASSERT_EQ(BASS_StreamFree(released), 1);
    for (EngineHandle handle : {EngineHandle{0}, released, EngineHandle{0x7654321}}) {
        SCOPED_TRACE(handle);
        uint32_t rate = 7;
        EngineChannelInfo info{9, 9, 9, 9};
        EXPECT_EQ(BASS_ChannelPlay(handle, 0), 0);
        EXPECT_EQ(BASS_ChannelPause(handle), 0);
        EXPECT_EQ(BASS_ChannelStop(handle), 0);
        EXPECT_EQ(BASS_StreamFree(handle), 0);
        EXPECT_EQ(BASS_ChannelSlideAttributes(handle, -1, 0, -101, 50), 0);
        EXPECT_EQ(BASS_ChannelSetAttributes(handle, -1, 50, 0), 0);
        EXPECT_EQ(BASS_ChannelGetAttributes(handle, &rate, nullptr, nullptr), 0);
        EXPECT_EQ(rate, 7u);
        EXPECT_EQ(BASS_ChannelGetInfo(handle, &info), 0);
        EXPECT_EQ(info.channels, 9u);
        EXPECT_EQ(BASS_ChannelGetLength(handle), kGone);
        EXPECT_EQ(BASS_ChannelGetPosition(handle), kGone);
        EXPECT_EQ(BASS_ChannelSetPosition(handle, 0), 0);
        EXPECT_EQ(BASS_ChannelBytes2Seconds(handle, 1000), -1.0f);
        EXPECT_EQ(BASS_ChannelGetLevel(handle), 0xFFFFFFFFu);
        EXPECT_EQ(BASS_ChannelGetTags(handle, BASS_TAG_ID3), nullptr);
        EXPECT_EQ(BASS_ChannelGetTags(handle, BASS_TAG_MUSIC_NAME), nullptr);
    }
    EngineHandle next = Stream("wav_48k_stereo.wav");
    EXPECT_NE(next, released) << "handles are never reused";
}

TEST_F(EngineTest, InitFreeAndCallsWithoutAnEngine) {
    EXPECT_EQ(BASS_Init(-1, 44100, 0, nullptr, nullptr), 0) << "second init";
    EngineHandle handle = Stream("wav_48k_stereo.wav");
    ASSERT_NE(handle, 0u);
    ASSERT_EQ(BASS_Free(), 1);
    EXPECT_EQ(BASS_Free(), 0);
    EXPECT_EQ(BASS_ChannelGetLength(handle), kGone) << "Free releases every channel";
    EXPECT_EQ(Stream("wav_48k_stereo.wav"), 0u);
    EXPECT_EQ(Music(FixturePath("song.mod")), 0u);
    EXPECT_EQ(BASS_Init(5, 44100, 0, nullptr, nullptr), 0) << "unknown device";
    EXPECT_EQ(BASS_Init(-1, 1000, 0, nullptr, nullptr), 0) << "rate out of range";
    // No usable output: init fails and leaves an engine whose calls fail.
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    std::string saved = driver == nullptr ? "" : driver;
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    EXPECT_EQ(BASS_Init(-1, 44100, 0, nullptr, nullptr), 0);
    EXPECT_EQ(Stream("wav_48k_stereo.wav"), 0u);
    if (saved.empty()) {
        unsetenv("SDL_AUDIODRIVER");
    } else {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    }
    EXPECT_EQ(BASS_Init(-1, 44100, 0, nullptr, nullptr), 1);
}

struct AttributeCase {
    int32_t volume;
    int32_t pan;
    EngineBool ok;
    uint32_t volumeAfter;
    int32_t panAfter;
};

TEST_F(EngineTest, SetAttributesTakesRangesAndLeavesUnchangedOnes) {
    EngineHandle handle = Stream("wav_44k_stereo.wav");
    ASSERT_NE(handle, 0u);
    const AttributeCase cases[] = {
        {-1, -101, 1, 100, 0},  // defaults unchanged
        {70, 0, 1, 70, 0},         {-1, 100, 1, 70, 100},    {0, -101, 1, 0, 100},
        {100, -100, 1, 100, -100}, {101, 0, 0, 100, -100},   {-2, 0, 0, 100, -100},
        {50, 101, 0, 100, -100},   {50, -102, 0, 100, -100},
    };
    for (const AttributeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.volume << ", " << c.pan);
        EXPECT_EQ(BASS_ChannelSetAttributes(handle, -1, c.volume, c.pan), c.ok);
        uint32_t volume = 0;
        int32_t pan = 0;
        ASSERT_EQ(BASS_ChannelGetAttributes(handle, nullptr, &volume, &pan), 1);
        EXPECT_EQ(volume, c.volumeAfter);
        EXPECT_EQ(pan, c.panAfter);
    }
    EXPECT_EQ(BASS_ChannelSetAttributes(handle, 22050, 10, 0), 0) << "rate changes refused";
    EXPECT_EQ(BASS_ChannelSetAttributes(handle, 44100, 10, 0), 1);
}

TEST_F(EngineTest, SlideGlidesVolumeOverTheGivenTime) {
    EngineHandle handle = Stream("wav_44k_stereo.wav", kPlayFlags);
    ASSERT_NE(handle, 0u);
    ASSERT_EQ(BASS_ChannelPlay(handle, 0), 1);
    auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(BASS_ChannelSlideAttributes(handle, -1, 0, -101, 400), 1);
    std::this_thread::sleep_until(start + 200ms);
    uint32_t volume = 0;
    int32_t pan = 7;
    ASSERT_EQ(BASS_ChannelGetAttributes(handle, nullptr, &volume, &pan), 1);
    EXPECT_GT(volume, 20u);
    EXPECT_LT(volume, 80u);
    EXPECT_EQ(pan, 0) << "pan -101 leaves the pan";
    std::this_thread::sleep_until(start + 450ms);
    ASSERT_EQ(BASS_ChannelGetAttributes(handle, nullptr, &volume, nullptr), 1);
    EXPECT_EQ(volume, 0u);
    // A set ends a slide at once; a slide of 0 ms is a set.
    ASSERT_EQ(BASS_ChannelSlideAttributes(handle, -1, 100, 50, 10000), 1);
    ASSERT_EQ(BASS_ChannelSetAttributes(handle, -1, 30, -101), 1);
    ASSERT_EQ(BASS_ChannelSlideAttributes(handle, -1, -1, -20, 0), 1);
    std::this_thread::sleep_for(50ms);
    ASSERT_EQ(BASS_ChannelGetAttributes(handle, nullptr, &volume, &pan), 1);
    EXPECT_EQ(volume, 30u);
    EXPECT_EQ(pan, -20);
    EXPECT_EQ(BASS_ChannelSlideAttributes(handle, -1, 120, -101, 50), 0);
}

TEST_F(EngineTest, PlayPauseResumeKeepsThePositionHeard) {
    EngineHandle handle = Stream("wav_44k_stereo.wav", 0);
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(BASS_ChannelPause(handle), 0) << "not playing";
    EXPECT_EQ(BASS_ChannelGetLevel(handle), 0u);
    auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(BASS_ChannelPlay(handle, 0), 1);
    std::this_thread::sleep_until(start + 500ms);
    uint64_t playing = BASS_ChannelGetPosition(handle);
    double heard = playing / (44100.0 * 4);
    // Wide margins: a loaded machine delays both the sleep and the audio thread.
    EXPECT_NEAR(heard, 0.5, 0.2) << "the position follows what is heard";
    ASSERT_EQ(BASS_ChannelPause(handle), 1);
    // What the device already holds still plays out, for at most its buffer's length.
    std::this_thread::sleep_for(100ms);
    uint64_t paused = BASS_ChannelGetPosition(handle);
    EXPECT_GE(paused, playing);
    EXPECT_LT(paused, playing + 44100 * 4 / 5);
    std::this_thread::sleep_for(150ms);
    EXPECT_EQ(BASS_ChannelGetPosition(handle), paused) << "pause keeps the position";
    EXPECT_EQ(BASS_ChannelGetLevel(handle), 0u) << "no level while paused";
    ASSERT_EQ(BASS_ChannelPlay(handle, 0), 1);
    std::this_thread::sleep_for(150ms);
    uint64_t resumed = BASS_ChannelGetPosition(handle);
    EXPECT_GE(resumed, paused);
    EXPECT_LT(resumed, paused + 44100 * 4 / 4) << "resume goes on from the pause";
    ASSERT_EQ(BASS_ChannelPlay(handle, 1), 1);
    EXPECT_LT(BASS_ChannelGetPosition(handle), resumed) << "restart plays from the start";
}

// Seeking lands on the frame asked for, for every kind of channel.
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
        uint64_t frame = info.channels * 2;
        uint64_t length = BASS_ChannelGetLength(handle);
        uint64_t middle = length / 2 / frame * frame;
        ASSERT_EQ(BASS_ChannelSetPosition(handle, middle + 1), 1);
        EXPECT_EQ(BASS_ChannelGetPosition(handle), middle) << "rounded down to a whole frame";
        EXPECT_EQ(BASS_ChannelSetPosition(handle, length + frame), 0);
        EXPECT_EQ(BASS_ChannelGetPosition(handle), middle);
        ASSERT_EQ(BASS_ChannelPlay(handle, 0), 1);
        std::this_thread::sleep_for(200ms);
        uint64_t position = BASS_ChannelGetPosition(handle);
        EXPECT_GT(position, middle);
        EXPECT_LT(position, middle + static_cast<uint64_t>(info.rate) * frame / 2);
        ASSERT_EQ(BASS_ChannelSetPosition(handle, 0), 1);
        EXPECT_LT(BASS_ChannelGetPosition(handle), static_cast<uint64_t>(info.rate) * frame / 5)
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

// The level is the recent peak before volume and pan, per side.
TEST_F(EngineTest, LevelIsThePeakBeforeVolumeAndPan) {
    struct LevelCase {
        const char* name;
        int32_t volume;
        int32_t pan;
    };
    for (LevelCase c : {LevelCase{"wav_44k_stereo.wav", 100, 0},
                        LevelCase{"wav_22k_mono.wav", 0, 100}, LevelCase{"song.s3m", 20, -100}}) {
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
        if (std::string(c.name).find("mono") != std::string::npos) {
            EXPECT_EQ(left, right);
        }
        BASS_StreamFree(handle);
    }
}

struct TagCase {
    const char* name;
    const char* title;  // the title field of the ID3 block, or null for no block
};

TEST_F(EngineTest, Id3TagGivesTheBlockOrOneBuiltFromOtherTags) {
    const TagCase cases[] = {
        {"mp3_id3v1.mp3", "Zolva Test Tune"},
        {"mp3_id3v2.mp3", "Ünïcödé Tïtle that is lon"},  // 30 bytes of UTF-8
        {"mp3_id3v24_utf8.mp3", "Zolva ♪ Song"},
        {"ogg_vorbis.ogg", "Zolva Ogg Tune"},
        {"mp3_plain.mp3", nullptr},
        {"ogg_48k_mono.ogg", nullptr},
        {"wav_44k_stereo.wav", nullptr},
    };
    for (const TagCase& c : cases) {
        SCOPED_TRACE(c.name);
        EngineHandle handle = Stream(c.name);
        ASSERT_NE(handle, 0u);
        const char* block = BASS_ChannelGetTags(handle, BASS_TAG_ID3);
        EXPECT_EQ(BASS_ChannelGetTags(handle, BASS_TAG_MUSIC_NAME), nullptr);
        if (c.title == nullptr) {
            EXPECT_EQ(block, nullptr);
            continue;
        }
        ASSERT_NE(block, nullptr);
        ASSERT_EQ(std::memcmp(block, "TAG", 3), 0);
        std::string title(block + 3, 30);
        title.erase(title.find_last_not_of(std::string(" \0", 2)) + 1);
        EXPECT_EQ(title, c.title);
    }
}

TEST(EngineLibrary, ExportsExactlyTheEntryPoints) {
    std::string command = std::string("nm -D --defined-only ") + ENGINE_LIBRARY_PATH;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> exported;
    char line[512];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::string text(line);
        text.erase(text.find_last_not_of("\r\n") + 1);
        exported.insert(text.substr(text.rfind(' ') + 1));
    }
    ASSERT_EQ(pclose(pipe), 0);
    std::set<std::string> wanted = {"BASS_Init",
                                    "BASS_Free",
                                    "BASS_StreamCreateFile",
                                    "BASS_MusicLoad",
                                    "BASS_ChannelPlay",
                                    "BASS_ChannelPause",
                                    "BASS_ChannelStop",
                                    "BASS_StreamFree",
                                    "BASS_ChannelSlideAttributes",
                                    "BASS_ChannelSetAttributes",
                                    "BASS_ChannelGetAttributes",
                                    "BASS_ChannelGetInfo",
                                    "BASS_ChannelGetLength",
                                    "BASS_ChannelGetPosition",
                                    "BASS_ChannelSetPosition",
                                    "BASS_ChannelBytes2Seconds",
                                    "BASS_ChannelGetLevel",
                                    "BASS_ChannelGetTags"};
    EXPECT_EQ(exported, wanted);
}

}  // namespace
