// The engine library through its entry points, on the generated fixtures: formats, lengths,
// handles, attributes and tags. What takes real time is in engine_timing_test.cpp.
#include "engine/engine_api.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "engine_api_fixture.h"
#include "engine_test_files.h"

namespace {

using engine_test::EngineTest;
using engine_test::FixturePath;
using engine_test::kGone;
using engine_test::kPlayFlags;
using engine_test::kProbeFlags;
using namespace std::chrono_literals;

// One row for each fixture file. The expected byte length is worked out from seconds, rate and
// channels together. Fixtures with more than two channels are listed with 2, since the engine
// folds them to stereo.
struct StreamCase {
    const char* name;
    uint32_t rate;
    uint32_t channels;  // as reported
    double seconds;     // the fixture's exact length
    uint32_t kind;
};

// Each row runs as its own test with its own SetUp and TearDown. Handles opened here are therefore
// not freed one by one: BASS_Free in TearDown releases them.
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
    // Lengths count bytes of 16-bit samples, so a frame is 2 bytes for mono and 4 for stereo, and
    // a length must hold whole frames.
    EXPECT_EQ(length % (c.channels * 2), 0u);
    // Rounding comes before the multiplication by the frame size, so a product such as 8352 /
    // 8000.0 * 8000 cannot lose a frame to floating point. That row gives 8352 frames of 2 bytes,
    // 16704 in all; 2.0 s of 44100 Hz stereo gives 88200 frames of 4 bytes, 352800.
    EXPECT_EQ(length, static_cast<uint64_t>(std::llround(c.seconds * c.rate)) * c.channels * 2)
        << "not the exact frame count";
    // The tolerance is far below one frame (about 0.00002 s at 48000 Hz), so an answer one frame
    // off fails.
    EXPECT_NEAR(BASS_ChannelBytes2Seconds(handle, length), c.seconds, 1e-6);
    EXPECT_EQ(BASS_ChannelGetPosition(handle), 0u);
    // The two open calls split the formats between them; MusicFormatTest checks the same split
    // from the other side.
    EXPECT_EQ(BASS_MusicLoad(0, FixturePath(c.name).c_str(), 0, 0, kProbeFlags, 0), 0u)
        << "a stream must not open as a music";
}

// Lengths are exact, to the frame: mp3s too, whose encoder delay and padding are left out (they
// would add 0.03 to 0.07 s); ADPCM files count the block cut short at their end as far as its
// bytes go.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, StreamFormatTest,
    testing::Values(StreamCase{"wav_44k_stereo.wav", 44100, 2, 2.0, ENGINE_KIND_WAV},
                    StreamCase{"wav_22k_mono.wav", 22050, 1, 1.5, ENGINE_KIND_WAV},
                    StreamCase{"wav_48k_stereo.wav", 48000, 2, 1.0, ENGINE_KIND_WAV},
                    StreamCase{"wav_float_6ch.wav", 44100, 2, 1.0, ENGINE_KIND_WAV},
                    StreamCase{"wav_rifx.wav", 44100, 2, 2.0, ENGINE_KIND_WAV},
                    StreamCase{"wav_int64.wav", 44100, 2, 2.0, ENGINE_KIND_WAV},
                    StreamCase{"wav_3ch.wav", 44100, 2, 1.0, ENGINE_KIND_WAV},
                    StreamCase{"wav_5_1.wav", 44100, 2, 1.0, ENGINE_KIND_WAV},
                    StreamCase{"wav_msadpcm_partial.wav", 8000, 1, 8352 / 8000.0, ENGINE_KIND_WAV},
                    StreamCase{"wav_imaadpcm_partial.wav", 8000, 1, 1708 / 8000.0, ENGINE_KIND_WAV},
                    StreamCase{"mp3_id3v1.mp3", 44100, 2, 2.0, ENGINE_KIND_MP3},
                    StreamCase{"mp3_plain.mp3", 44100, 2, 2.0, ENGINE_KIND_MP3},
                    StreamCase{"mp3_vbr.mp3", 44100, 2, 3.0, ENGINE_KIND_MP3},
                    StreamCase{"mp3_22k_mono.mp3", 22050, 1, 1.5, ENGINE_KIND_MP3},
                    StreamCase{"mp3_id3v2.mp3", 44100, 2, 2.0, ENGINE_KIND_MP3},
                    StreamCase{"mp3_id3v24_utf8.mp3", 44100, 2, 2.0, ENGINE_KIND_MP3},
                    StreamCase{"ogg_vorbis.ogg", 44100, 2, 2.0, ENGINE_KIND_OGG},
                    StreamCase{"ogg_48k_mono.ogg", 48000, 1, 1.0, ENGINE_KIND_OGG},
                    StreamCase{"ogg_6ch_centre.ogg", 44100, 2, 1.0, ENGINE_KIND_OGG}),
    [](const auto& param) {
        // GoogleTest accepts only letters, digits and underscores in a parameter's test name, so
        // "wav_44k_stereo.wav" becomes "wav_44k_stereo_wav". The results must also differ from row
        // to row, which rules out two file names that differ only in punctuation.
        std::string name = param.param.name;
        for (char& ch : name) {
            // The cast matters because isalnum is undefined for negative values, which a plain
            // char can hold.
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return name;
    });

// The song name is compared as it is stored, spaces included: the XM row expects a leading space,
// a double one and five trailing ones.
struct MusicCase {
    const char* name;
    double seconds;
    const char* songName;
};

class MusicFormatTest : public EngineTest, public testing::WithParamInterface<MusicCase> {};

TEST_P(MusicFormatTest, OpensOnlyAsMusicWithExactLengthAndStoredName) {
    const MusicCase& c = GetParam();
    std::string path = FixturePath(c.name);
    // Tried as a stream first, with the same flags, so that the refusal comes from the format and
    // not from the flags.
    EXPECT_EQ(BASS_StreamCreateFile(0, path.c_str(), 0, 0, kProbeFlags), 0u)
        << "a module taken for a stream";
    EngineHandle handle = Music(path);
    ASSERT_NE(handle, 0u);
    EngineChannelInfo info{};
    ASSERT_EQ(BASS_ChannelGetInfo(handle, &info), 1);
    EXPECT_EQ(info.rate, 44100u);
    EXPECT_EQ(info.channels, 2u);
    uint64_t length = BASS_ChannelGetLength(handle);
    // Modules are reported as 44100 Hz stereo, 4 bytes a frame: 3.84 s is 169344 frames or 677376
    // bytes. The allowance of 4 bytes is one frame.
    EXPECT_NEAR(static_cast<double>(length), c.seconds * 44100 * 4, 4.0);
    EXPECT_NEAR(BASS_ChannelBytes2Seconds(handle, length), c.seconds, 1e-4);
    const char* name = BASS_ChannelGetTags(handle, BASS_TAG_MUSIC_NAME);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, c.songName);
    // A module answers only the music name request. Streams do the reverse, as
    // Id3TagGivesTheBlockOrOneBuiltFromOtherTags checks.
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
                             // The extension alone names the test, "song.mod" giving "mod". A
                             // second fixture with the same extension would make a duplicate name,
                             // which GoogleTest rejects.
                             return name.substr(name.find('.') + 1);
                         });

TEST_F(EngineTest, SharedModulesOpenAsMusicOnly) {
    std::string dir = engine_test::SharedFixturesDir();
    // The folder is checked before it is walked, because directory_iterator throws when the path
    // cannot be opened as a directory.
    if (dir.empty() || !std::filesystem::is_directory(dir)) {
        GTEST_SKIP() << "no shared fixtures folder (ZOLVA_SHARED_FIXTURES): mo3 files are only "
                        "written by their maker's encoder, so none can be generated here";
    }
    int mo3Files = 0;
    for (const auto& item : std::filesystem::directory_iterator(dir)) {
        std::string extension = item.path().extension().string();
        // Lower-cased so that names such as "TUNE.MO3" are tested too.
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
        // The lengths of these files are not known here, so the test asks only for more than 0.1
        // s, the limit under which BadInputGivesNoChannelOrOneThatEndsAtOnce counts a channel as
        // ending at once.
        EXPECT_GT(BASS_ChannelBytes2Seconds(handle, BASS_ChannelGetLength(handle)), 0.1f);
        EXPECT_NE(BASS_ChannelGetTags(handle, BASS_TAG_MUSIC_NAME), nullptr);
        // The comparison adds 1 for an .mo3 and 0 for an .mtm. A folder with .mtm files alone has
        // them tested, but the test still ends as skipped below.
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
        // The music loader is tried only after the stream loader refuses, so at most one channel
        // exists for each file and a single handle has to be watched.
        EngineHandle music = stream != 0 ? 0 : Music(path, kPlayFlags);
        EngineHandle handle = stream != 0 ? stream : music;
        // Refusal by both loaders is a good outcome, with nothing left to play.
        if (handle == 0) {
            continue;
        }
        EXPECT_LT(BASS_ChannelBytes2Seconds(handle, BASS_ChannelGetLength(handle)), 0.1f);
        ASSERT_EQ(BASS_ChannelPlay(handle, 0), 1);
        // kPlayFlags carries BASS_STREAM_AUTOFREE, so a channel that reaches its end is released
        // and its length turns to kGone, which is what WaitGone polls for. With under 0.1 s to
        // play, a second leaves ample room, and a channel that hangs fails here.
        EXPECT_TRUE(WaitGone(handle, 1000ms));
    }
    // Specific refusals the player relies on.
    EXPECT_EQ(Stream("bad_id3_only.mp3"), 0u);
    // Stricter than the loop above, which would also accept a very short channel: these files must
    // be refused outright, here with the probe flags.
    EXPECT_EQ(Stream("bad_random.mp3"), 0u);
    EXPECT_EQ(Music(FixturePath("bad_random.xm")), 0u);
    EXPECT_EQ(Music(FixturePath("bad_header.it")), 0u);
    // Bad arguments: no path, then memory input with a null pointer and a length of 10, then an
    // offset of 1 GiB, far past the end of a two-second mp3.
    EXPECT_EQ(BASS_StreamCreateFile(0, nullptr, 0, 0, 0), 0u);
    EXPECT_EQ(BASS_StreamCreateFile(1, nullptr, 0, 10, 0), 0u);
    EXPECT_EQ(BASS_StreamCreateFile(0, FixturePath("mp3_plain.mp3").c_str(), 1u << 30, 0, 0), 0u);
}

// One file holding two mp3s and then a module: each opens from its own window of that file
// (offset and length; length 0 runs to the end) and from a copy in memory, exactly as from a
// file of its own. A window read wider would take in the neighbours' audio or lose the tag
// at its end.
TEST_F(EngineTest, OpensFromMemoryAndFromAWindowOfAFile) {
    // The parts are read whole because their sizes become the offsets in the joined file: the
    // second starts at first.size(), the module at first.size() + second.size(). The vectors also
    // serve as the memory input, so they live until the end of the test.
    auto first = engine_test::ReadBytes(FixturePath("mp3_plain.mp3"));
    auto second = engine_test::ReadBytes(FixturePath("mp3_id3v1.mp3"));
    auto module = engine_test::ReadBytes(FixturePath("song.xm"));
    ASSERT_FALSE(first.empty() || second.empty() || module.empty());
    // The process id keeps test processes that run at the same time from writing to one another's
    // file.
    auto joined = std::filesystem::temp_directory_path() /
                  ("zolva_window_" + std::to_string(getpid()) + ".bin");
    {
        // The enclosing block ends the stream's life, which flushes and closes the file before the
        // engine opens it.
        std::ofstream out(joined, std::ios::binary);
        for (const auto* part : {&first, &second, &module}) {
            out.write(reinterpret_cast<const char*>(part->data()), std::ssize(*part));
        }
    }
    const std::string path = joined.string();
    struct Window {
        const char* alone;  // the fixture on its own
        uint64_t offset;
        uint64_t length;
        const std::vector<unsigned char>* bytes;
    };
    // The first window has to stop where the second mp3 begins. The second has neighbours on both
    // sides, and its ID3v1 tag is the last 128 bytes of its own window, not of the file.
    for (Window w : {Window{"mp3_plain.mp3", 0, first.size(), &first},
                     Window{"mp3_id3v1.mp3", first.size(), second.size(), &second}}) {
        SCOPED_TRACE(w.alone);
        EngineHandle alone = Stream(w.alone);
        ASSERT_NE(alone, 0u);
        const char* aloneTag = BASS_ChannelGetTags(alone, BASS_TAG_ID3);
        EngineHandle fromFile = BASS_StreamCreateFile(0, path.c_str(), w.offset, w.length, 0);
        // In memory the part stands alone, so the offset is 0 and the pointer gives the start.
        EngineHandle fromMemory = BASS_StreamCreateFile(1, w.bytes->data(), 0, w.length, 0);
        for (EngineHandle handle : {fromFile, fromMemory}) {
            ASSERT_NE(handle, 0u);
            EXPECT_EQ(BASS_ChannelGetLength(handle), BASS_ChannelGetLength(alone));
            const char* tag = BASS_ChannelGetTags(handle, BASS_TAG_ID3);
            // Either both have a tag or neither has; only then can the two blocks be compared.
            ASSERT_EQ(tag == nullptr, aloneTag == nullptr);
            if (tag != nullptr) {
                // Compared as 128 bytes, the size of an ID3v1 block. Its fields may be padded with
                // zero bytes, where a C string comparison would stop early.
                EXPECT_EQ(std::string(tag, 128), std::string(aloneTag, 128));
            }
        }
    }
    EngineHandle alone = Music(FixturePath("song.xm"));
    uint64_t offset = first.size() + second.size();
    // The module is the last part, so length 0 reaches exactly its end. Both handles are opened
    // without flags, yet must report the length that the probe flags gave.
    for (EngineHandle handle : {BASS_MusicLoad(0, path.c_str(), offset, 0, 0, 0),
                                BASS_MusicLoad(1, module.data(), 0, module.size(), 0, 0)}) {
        ASSERT_NE(handle, 0u);
        EXPECT_STREQ(BASS_ChannelGetTags(handle, BASS_TAG_MUSIC_NAME), " Zolva  XM Tune     ");
        EXPECT_EQ(BASS_ChannelGetLength(handle), BASS_ChannelGetLength(alone));
    }
    // The window starts at the second mp3 and asks for one byte more than the file holds. It has
    // to be refused, not shortened to fit.
    EXPECT_EQ(
        BASS_StreamCreateFile(0, path.c_str(), first.size(), second.size() + module.size() + 1, 0),
        0u)
        << "a window past the file's end";
    std::filesystem::remove(joined);
}

// Every call on handle 0, on a released handle and on one never given out fails cleanly.
TEST_F(EngineTest, CallsOnAbsentHandlesFail) {
    // Made and freed before the loop, so the BASS_StreamFree inside it is a second release of the
    // same handle and must give 0.
    EngineHandle released = Stream("wav_48k_stereo.wav");
    ASSERT_NE(released, 0u);
    ASSERT_EQ(BASS_StreamFree(released), 1);
    for (EngineHandle handle : {EngineHandle{0}, released, EngineHandle{0x7654321}}) {
        SCOPED_TRACE(handle);
        // The odd starting values show whether a failed call wrote to its outputs: 7 and 9 must
        // still be there afterwards.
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
        // Failure looks different from call to call: 0 for most, kGone for length and position, -1
        // for seconds, all bits set for the level and null for tags.
        EXPECT_EQ(BASS_ChannelBytes2Seconds(handle, 1000), -1.0f);
        EXPECT_EQ(BASS_ChannelGetLevel(handle), 0xFFFFFFFFu);
        EXPECT_EQ(BASS_ChannelGetTags(handle, BASS_TAG_ID3), nullptr);
        EXPECT_EQ(BASS_ChannelGetTags(handle, BASS_TAG_MUSIC_NAME), nullptr);
    }
    // A stale handle kept by a caller must not come to mean a newer channel, so even the next one
    // opened gets another number.
    EngineHandle next = Stream("wav_48k_stereo.wav");
    EXPECT_NE(next, released) << "handles are never reused";
}

TEST_F(EngineTest, InitFreeAndCallsWithoutAnEngine) {
    // SetUp has already started the engine, so this call is the second.
    EXPECT_EQ(BASS_Init(-1, 44100, 0, nullptr, nullptr), 0) << "second init";
    EngineHandle handle = Stream("wav_48k_stereo.wav");
    ASSERT_NE(handle, 0u);
    ASSERT_EQ(BASS_Free(), 1);
    EXPECT_EQ(BASS_Free(), 0);
    EXPECT_EQ(BASS_ChannelGetLength(handle), kGone) << "Free releases every channel";
    EXPECT_EQ(Stream("wav_48k_stereo.wav"), 0u);
    EXPECT_EQ(Music(FixturePath("song.mod")), 0u);
    // These two refusals are tried only after BASS_Free. With the engine running, the 0 could come
    // from the second start alone and would say nothing of the device or the rate.
    EXPECT_EQ(BASS_Init(5, 44100, 0, nullptr, nullptr), 0) << "unknown device";
    EXPECT_EQ(BASS_Init(-1, 1000, 0, nullptr, nullptr), 0) << "rate out of range";
    // No usable output: the engine starts all the same, says so, and plays to no one.
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string at once, because setenv may invalidate the pointer that getenv gave.
    std::string saved = driver == nullptr ? "" : driver;
    // The last argument, 1, overwrites what is there. SetUp passes 0 instead, so a driver chosen
    // outside the tests is kept.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    // Capture has to begin before BASS_Init, which writes the message that is checked.
    testing::internal::CaptureStderr();
    EXPECT_EQ(BASS_Init(-1, 44100, 0, nullptr, nullptr), 1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("no audio output ("), std::string::npos) << said;
    EngineHandle unheard = Stream("wav_48k_stereo.wav", kPlayFlags);
    ASSERT_NE(unheard, 0u);
    EXPECT_EQ(BASS_ChannelPlay(unheard, 0), 1);
    // The file lasts 1.0 s, so after 200 ms it is still partway through.
    std::this_thread::sleep_for(200ms);
    EXPECT_GT(BASS_ChannelGetPosition(unheard), 0u) << "with no one to hear it, it stands still";
    EXPECT_EQ(BASS_Free(), 1);
    if (saved.empty()) {
        unsetenv("SDL_AUDIODRIVER");
    } else {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    }
    // Started again with the earlier driver setting, so that TearDown finds an engine to free as
    // it does after the other tests.
    EXPECT_EQ(BASS_Init(-1, 44100, 0, nullptr, nullptr), 1);
}

// One call and what must be read back after it. For a refused call the last two fields hold the
// values from before it.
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
    // The order matters, since the rows share one handle and each starts from what the row before
    // left. {-1, 100} keeps the volume of 70 and gives 70, 100; {0, -101} then keeps that pan and
    // gives 0, 100. A refused row changes nothing, not even its valid half: {101, 0} leaves the
    // pan at -100.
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
    // The rate may be given as -1 or as the file's own 44100; 22050 is refused although the volume
    // and pan beside it are valid.
    EXPECT_EQ(BASS_ChannelSetAttributes(handle, 22050, 10, 0), 0) << "rate changes refused";
    EXPECT_EQ(BASS_ChannelSetAttributes(handle, 44100, 10, 0), 1);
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
        // The title is the 30 bytes after "TAG". A title that fills the field has no closing zero,
        // so the length is given. The accented title shows the cut: 25 characters, five of them
        // taking two bytes, make exactly 30.
        std::string title(block + 3, 30);
        // Strips the padding, whether spaces or zero bytes. The explicit length of 2 is needed
        // because the zero byte would otherwise end the literal. For a field that is all padding,
        // npos + 1 wraps to 0 and the whole string goes.
        title.erase(title.find_last_not_of(std::string(" \0", 2)) + 1);
        EXPECT_EQ(title, c.title);
    }
}

// Needs no running engine: it reads the dynamic symbol table of the built library file with nm.
TEST(EngineLibrary, ExportsExactlyTheEntryPoints) {
    std::string command = std::string("nm -D --defined-only ") + ENGINE_LIBRARY_PATH;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> exported;
    char line[512];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::string text(line);
        text.erase(text.find_last_not_of("\r\n") + 1);
        // The symbol's name is the last word on an nm line, after its address and type letter.
        exported.insert(text.substr(text.rfind(' ') + 1));
    }
    // A failed nm ends the test here, so it is not mistaken for a library that exports nothing.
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
    // Equal sets fail in both directions: on a missing entry point and on an internal symbol that
    // becomes visible. A new entry point therefore has to be added to the list above.
    EXPECT_EQ(exported, wanted);
}

}  // namespace
