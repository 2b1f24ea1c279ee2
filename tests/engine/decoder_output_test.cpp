// What the decoders give, sample for sample and frame for frame, on fixtures whose facts come
// from other tools: a twin file holding the same samples, sox's and oggdec's decodings, and
// libopenmpt's own render.
#include <libopenmpt/libopenmpt.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/byte_source.h"
#include "engine/decoder.h"
#include "engine_test_files.h"

namespace {

using engine_test::FixturePath;
using engine_test::ManifestFor;

std::unique_ptr<engine::OpenedFile> OpenStream(const std::string& name) {
    return engine::OpenStreamFile(engine::OpenFileSource(FixturePath(name).c_str(), 0, 0));
}

// Every stereo frame the decoder gives, read in odd-sized pieces so that piece edges fall
// anywhere.
std::vector<float> DecodeAll(engine::Decoder& decoder) {
    std::vector<float> all;
    std::vector<float> piece(2 * 1000);
    for (size_t size = 1;; size = size * 7 % 997 + 1) {
        size_t got = decoder.Read(piece.data(), size);
        if (got == 0) {
            return all;
        }
        all.insert(all.end(), piece.begin(), piece.begin() + 2 * static_cast<long>(got));
    }
}

// A tool's 16-bit little-endian decoding, as stereo floats (a mono one doubled).
std::vector<float> Reference(const engine_test::ManifestEntry& entry, int channels) {
    auto bytes = engine_test::ReadBytes(FixturePath(entry.reference));
    std::vector<float> stereo;
    for (size_t at = 0; at + 2 * static_cast<size_t>(channels) <= bytes.size();
         at += 2 * static_cast<size_t>(channels)) {
        for (int side = 0; side < 2; ++side) {
            size_t sample = at + 2 * static_cast<size_t>(channels == 1 ? 0 : side);
            auto value = static_cast<int16_t>(bytes[sample] | (bytes[sample + 1] << 8));
            stereo.push_back(static_cast<float>(value) / 32768.0f);
        }
    }
    return stereo;
}

// oggdec's 16-bit decoding of a file, run now, as stereo floats; `why` says why not when it
// cannot be run.
std::vector<float> OggdecDecoding(const std::string& path, std::string& why) {
    std::string command = "oggdec -Q -R -b 16 -e 0 -s 1 -o - '" + path + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        why = "cannot start a shell for oggdec";
        return {};
    }
    std::vector<unsigned char> bytes;
    unsigned char chunk[65536];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    int status = pclose(pipe);
    if (status != 0) {
        why = WIFEXITED(status) && WEXITSTATUS(status) == 127
                  ? "oggdec is not installed (Debian's vorbis-tools)"
                  : "oggdec cannot decode " + path;
        return {};
    }
    std::vector<float> stereo;
    for (size_t at = 0; at + 1 < bytes.size(); at += 2) {
        auto value = static_cast<int16_t>(bytes[at] | (bytes[at + 1] << 8));
        stereo.push_back(static_cast<float>(value) / 32768.0f);
    }
    return stereo;
}

// Big-endian and 64-bit samples decode to exactly what their 16-bit little-endian twin holds.
TEST(DecoderOutput, RifxAnd64BitFilesGiveTheSamplesOfTheirTwin) {
    for (const char* name : {"wav_rifx.wav", "wav_int64.wav"}) {
        SCOPED_TRACE(name);
        engine_test::ManifestEntry entry = ManifestFor(name);
        ASSERT_FALSE(entry.twin.empty()) << "no twin in the manifest";
        auto file = OpenStream(name);
        auto twin = OpenStream(entry.twin);
        ASSERT_NE(file, nullptr);
        ASSERT_NE(twin, nullptr);
        EXPECT_EQ(file->rate, twin->rate);
        EXPECT_EQ(file->channels, twin->channels);
        EXPECT_EQ(file->lengthFrames, twin->lengthFrames);
        std::vector<float> samples = DecodeAll(*file->decoder);
        std::vector<float> expected = DecodeAll(*twin->decoder);
        ASSERT_EQ(samples.size(), 2 * twin->lengthFrames);
        EXPECT_EQ(samples, expected);
        // And from the middle, after a seek.
        uint64_t middle = twin->lengthFrames / 2 + 3;
        ASSERT_TRUE(file->decoder->Seek(middle));
        std::vector<float> rest = DecodeAll(*file->decoder);
        EXPECT_TRUE(
            std::equal(rest.begin(), rest.end(), expected.begin() + 2 * middle, expected.end()));
        EXPECT_EQ(rest.size(), expected.size() - 2 * middle);
    }
}

// An ADPCM file whose last block is cut short gives every frame sox decodes from it, and no
// more: libsndfile drops such an MS-ADPCM block, and decodes such an IMA one as if it were
// whole, noise after its bytes.
TEST(DecoderOutput, AdpcmEndingInAPartBlockGivesEveryFrameSoxGives) {
    for (const char* name : {"wav_msadpcm_partial.wav", "wav_msadpcm_partial_stereo.wav",
                             "wav_imaadpcm_partial.wav", "wav_imaadpcm_partial_stereo.wav"}) {
        SCOPED_TRACE(name);
        engine_test::ManifestEntry entry = ManifestFor(name);
        ASSERT_GT(entry.frames, 0u) << "no frame count in the manifest";
        auto file = OpenStream(name);
        ASSERT_NE(file, nullptr);
        int channels = std::string(name).find("stereo") != std::string::npos ? 2 : 1;
        EXPECT_EQ(file->channels, static_cast<uint32_t>(channels));
        EXPECT_EQ(file->lengthFrames, entry.frames);
        std::vector<float> expected = Reference(entry, channels);
        ASSERT_EQ(expected.size(), 2 * entry.frames);
        EXPECT_EQ(DecodeAll(*file->decoder), expected);
        // A seek into the last block lands on its frame.
        uint64_t frame = entry.frames - 40;
        ASSERT_TRUE(file->decoder->Seek(frame));
        std::vector<float> tail = DecodeAll(*file->decoder);
        EXPECT_TRUE(
            std::equal(tail.begin(), tail.end(), expected.begin() + 2 * frame, expected.end()));
        EXPECT_EQ(tail.size(), 80u);
        EXPECT_FALSE(file->decoder->Seek(entry.frames + 1));
    }
}

// The last page's granule position claims half a second more than the packets hold: the length
// is what decoding yields, as oggdec decodes it, not what the page claims.
TEST(DecoderOutput, OggLengthIsWhatDecodingYieldsNotWhatTheLastPageClaims) {
    engine_test::ManifestEntry entry = ManifestFor("ogg_overstated.ogg");
    ASSERT_GT(entry.frames, 0u);
    ASSERT_GT(entry.statedFrames, entry.frames) << "the fixture does not overstate";
    auto file = OpenStream("ogg_overstated.ogg");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->lengthFrames, entry.frames);
    std::vector<float> samples = DecodeAll(*file->decoder);
    std::vector<float> expected = Reference(entry, 2);
    ASSERT_EQ(samples.size(), expected.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // oggdec rounds to 16 bits as floor(x + 0.5): within one step.
        ASSERT_NEAR(samples[i], expected[i], 1.0f / 32768) << "sample " << i;
    }
    EXPECT_TRUE(file->decoder->Seek(entry.frames));
    EXPECT_FALSE(file->decoder->Seek(entry.frames + 1));
}

// Ogg files as other encoders and muxers write them: a video stream interleaved with granule
// positions ahead from the audio's second page, a start trimmed by more than a packet yields,
// positions running a fifth ahead, two links whose first states an end past its packets, a
// cut inside a page, audio on the page that ends the headers. The length is every frame oggdec
// decodes, to the frame, whatever the pages state, and decoding gives those frames.
TEST(DecoderOutput, OggLengthIsWhatOggdecDecodesFromFilesOfEveryOrigin) {
    for (const char* name :
         {"ogg_long.ogg", "ogg_video_muxed.ogg", "ogg_start_trimmed.ogg", "ogg_granules_ahead.ogg",
          "ogg_chained.ogg", "ogg_truncated.ogg", "ogg_audio_on_header_page.ogg"}) {
        SCOPED_TRACE(name);
        std::string why;
        std::vector<float> expected = OggdecDecoding(FixturePath(name), why);
        if (!why.empty()) {
            GTEST_SKIP() << why;
        }
        auto file = OpenStream(name);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->lengthFrames, expected.size() / 2);
        std::vector<float> samples = DecodeAll(*file->decoder);
        ASSERT_EQ(samples.size(), expected.size());
        size_t worst = 0;
        for (size_t i = 0; i < samples.size(); ++i) {
            if (std::fabs(samples[i] - expected[i]) > std::fabs(samples[worst] - expected[worst])) {
                worst = i;
            }
        }
        // oggdec rounds to 16 bits as floor(x + 0.5): within one step.
        EXPECT_NEAR(samples[worst], expected[worst], 1.0f / 32768) << "sample " << worst;
    }
}

// A channel alone in a file lands where its speaker is: the back left of a plain 5-channel
// wave on the left only; the centre named by a 4-channel file's mask, and the centre of a
// 6-channel Vorbis stream (second in Vorbis order), on both sides alike.
TEST(DecoderOutput, MultichannelFilesFoldEachSpeakerToItsSide) {
    struct Case {
        const char* name;
        bool left;
        bool right;
    };
    for (Case c :
         {Case{"wav_5ch_back_left.wav", true, false}, Case{"wav_4ch_centre.wav", true, true},
          Case{"ogg_6ch_centre.ogg", true, true}}) {
        SCOPED_TRACE(c.name);
        auto file = OpenStream(c.name);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->channels, 2u);
        std::vector<float> samples = DecodeAll(*file->decoder);
        ASSERT_EQ(samples.size(), 2 * file->lengthFrames);
        double left = 0;
        double right = 0;
        size_t unequal = 0;
        for (size_t i = 0; i < samples.size(); i += 2) {
            left += std::fabs(samples[i]);
            right += std::fabs(samples[i + 1]);
            unequal += samples[i] != samples[i + 1];
        }
        EXPECT_EQ(left > 0, c.left);
        EXPECT_EQ(right > 0, c.right);
        if (c.left && c.right) {
            EXPECT_EQ(unequal, 0u) << "a centre is the same on both sides";
        }
    }
}

// A module ends at its stated length, not 100 ms or more later; up to its last 5 ms, faded to
// spare a click, it is libopenmpt's own render.
TEST(DecoderOutput, ModulesEndAtTheirLengthAsLibopenmptRendersThem) {
    for (const char* name : {"song.mod", "song.xm", "song.s3m", "song.it", "song.mtm"}) {
        SCOPED_TRACE(name);
        auto file =
            engine::OpenMusicFile(engine::OpenFileSource(FixturePath(name).c_str(), 0, 0), 44100);
        ASSERT_NE(file, nullptr);
        std::vector<float> samples = DecodeAll(*file->decoder);
        EXPECT_EQ(samples.size(), 2 * file->lengthFrames);

        auto bytes = engine_test::ReadBytes(FixturePath(name));
        openmpt_module* module = openmpt_module_create_from_memory2(
            bytes.data(), bytes.size(), openmpt_log_func_silent, nullptr, openmpt_error_func_ignore,
            nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(module, nullptr);
        std::vector<float> render(2 * 1024);
        std::vector<float> rendered;
        size_t got = 0;
        while ((got = openmpt_module_read_interleaved_float_stereo(module, 44100, 1024,
                                                                   render.data())) > 0) {
            rendered.insert(rendered.end(), render.begin(), render.begin() + 2 * got);
        }
        openmpt_module_destroy(module);
        ASSERT_GT(rendered.size(), samples.size()) << "libopenmpt renders past the length";
        size_t unfaded = samples.size() - 2 * (44100 / 200);
        EXPECT_TRUE(std::equal(samples.begin(), samples.begin() + unfaded, rendered.begin()));
        float last = std::max(std::fabs(samples[samples.size() - 2]), std::fabs(samples.back()));
        EXPECT_LT(last, 0.01f) << "the cut is faded out";
    }
}

}  // namespace
