// Sound really comes out: each tune is played through SDL's disk driver, which writes the
// device's PCM to a file at real-time pace, and the tune's notes are found in that file in
// order.
#include "engine/engine_api.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine_test_files.h"

namespace {

using namespace std::chrono_literals;

constexpr double kRate = 44100;

// Power of one frequency over a run of mono samples (Goertzel).
double Power(const std::vector<float>& samples, size_t from, size_t count, double frequency) {
    double k = 2 * std::cos(2 * M_PI * frequency / kRate);
    double s1 = 0;
    double s2 = 0;
    for (size_t i = from; i < from + count; ++i) {
        double s0 = samples[i] + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - k * s1 * s2;
}

// The notes heard, in order: for each 40 ms window that is not silent, the loudest of the
// candidate notes, with runs of one note collapsed and one-window blips dropped.
std::vector<size_t> NotesHeard(const std::vector<float>& mono, const std::vector<double>& notes) {
    const size_t window = static_cast<size_t>(kRate * 0.04);
    std::vector<int> perWindow;
    for (size_t at = 0; at + window <= mono.size(); at += window) {
        double energy = 0;
        for (size_t i = at; i < at + window; ++i) {
            energy += mono[i] * mono[i];
        }
        if (energy / window < 1e-5) {
            perWindow.push_back(-1);
            continue;
        }
        int best = -1;
        double bestPower = 0;
        for (size_t n = 0; n < notes.size(); ++n) {
            double power = Power(mono, at, window, notes[n]);
            if (power > bestPower) {
                bestPower = power;
                best = static_cast<int>(n);
            }
        }
        perWindow.push_back(best);
    }
    std::vector<size_t> heard;
    for (size_t i = 0; i + 1 < perWindow.size(); ++i) {
        int note = perWindow[i];
        if (note < 0 || perWindow[i + 1] != note) {
            continue;  // a note must hold for two windows
        }
        if (heard.empty() || heard.back() != static_cast<size_t>(note)) {
            heard.push_back(static_cast<size_t>(note));
        }
    }
    return heard;
}

// Plays a fixture to its natural end through the disk driver; gives the PCM written, 16-bit
// stereo little-endian, and how long the playing took in seconds.
std::vector<unsigned char> PlayToTheEnd(const std::string& name, double& elapsed) {
    auto out = std::filesystem::temp_directory_path() /
               ("zolva_engine_disk_" + std::to_string(getpid()) + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    EXPECT_EQ(BASS_Init(-1, 44100, 0, nullptr, nullptr), 1);
    std::string path = engine_test::FixturePath(name);
    EngineHandle handle = BASS_StreamCreateFile(0, path.c_str(), 0, 0, BASS_STREAM_AUTOFREE);
    if (handle == 0) {
        handle = BASS_MusicLoad(0, path.c_str(), 0, 0, BASS_MUSIC_AUTOFREE, 0);
    }
    EXPECT_NE(handle, 0u);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(BASS_ChannelPlay(handle, 0), 1);
    while (BASS_ChannelGetLength(handle) != ~uint64_t{0} &&
           std::chrono::steady_clock::now() - start < 30s) {
        std::this_thread::sleep_for(10ms);
    }
    elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(BASS_Free(), 1);
    auto bytes = engine_test::ReadBytes(out.string());
    std::filesystem::remove(out);
    return bytes;
}

int16_t Sample(const std::vector<unsigned char>& bytes, size_t index) {
    return static_cast<int16_t>(bytes[2 * index] | (bytes[2 * index + 1] << 8));
}

// A 16-bit file at volume 100 and pan 0 comes out of the device bit for bit: every sample, the
// extremes -32768 and 32767 included, then silence.
TEST(DiskOutputExact, SixteenBitSamplesComeOutUnchanged) {
    auto file = engine_test::ReadBytes(engine_test::FixturePath("wav_16bit_exact.wav"));
    const std::string marks(file.begin(), file.begin() + std::min<size_t>(file.size(), 64));
    size_t data = marks.find("data");
    ASSERT_NE(data, std::string::npos);
    std::vector<unsigned char> expected(file.begin() + static_cast<long>(data) + 8, file.end());
    double elapsed = 0;
    std::vector<unsigned char> written = PlayToTheEnd("wav_16bit_exact.wav", elapsed);
    size_t first = 0;
    while (first < written.size() / 2 && Sample(written, first) == 0) {
        ++first;
    }
    ASSERT_EQ(first % 2, 0u) << "the output starts inside a frame";
    ASSERT_GE(written.size() / 2, first + expected.size() / 2) << "output cut short";
    size_t differing = 0;
    for (size_t i = 0; i < expected.size() / 2; ++i) {
        if (Sample(written, first + i) != Sample(expected, i)) {
            if (differing++ < 5) {
                ADD_FAILURE() << "sample " << i << ": " << Sample(written, first + i)
                              << " written, " << Sample(expected, i) << " in the file";
            }
        }
    }
    EXPECT_EQ(differing, 0u);
    for (size_t i = first + expected.size() / 2; i < written.size() / 2; ++i) {
        ASSERT_EQ(Sample(written, i), 0) << "after the end, sample " << i;
    }
}

class DiskOutputTest : public testing::TestWithParam<const char*> {};

TEST_P(DiskOutputTest, TheTuneIsFoundInTheWrittenPcmAtRealTimePace) {
    std::string name = GetParam();
    engine_test::ManifestEntry entry = engine_test::ManifestFor(name);
    ASSERT_EQ(entry.name, name) << "not in the fixture manifest";
    ASSERT_FALSE(entry.notes.empty());
    double elapsed = 0;
    auto bytes = PlayToTheEnd(name, elapsed);
    EXPECT_GE(elapsed, entry.seconds * 0.9) << "played faster than real time";
    EXPECT_LT(elapsed, entry.seconds + 2.0);
    ASSERT_GT(bytes.size(), 4u);
    std::vector<float> mono(bytes.size() / 4);
    for (size_t i = 0; i < mono.size(); ++i) {
        int16_t left = static_cast<int16_t>(bytes[4 * i] | (bytes[4 * i + 1] << 8));
        int16_t right = static_cast<int16_t>(bytes[4 * i + 2] | (bytes[4 * i + 3] << 8));
        mono[i] = (left + right) / 65536.0f;
    }
    std::vector<size_t> heard = NotesHeard(mono, entry.notes);
    std::vector<size_t> wanted;
    for (size_t n = 0; n < entry.notes.size(); ++n) {
        wanted.push_back(n);
    }
    EXPECT_EQ(heard, wanted);
}

// A wav at the output rate, a resampled mono mp3, an ogg, and a module.
INSTANTIATE_TEST_SUITE_P(Tunes, DiskOutputTest,
                         testing::Values("wav_44k_stereo.wav", "mp3_22k_mono.mp3", "ogg_vorbis.ogg",
                                         "song.mod"),
                         [](const auto& param) {
                             std::string name = param.param;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
