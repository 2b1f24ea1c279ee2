// The output device rests while nothing plays: it closes once nothing has played for a while,
// opens again on the next play, and neither the sound nor the position notices. Seen through
// SDL itself (the device's status, the disk driver's file, which grows only while the device is
// open), in real time.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine_test_files.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr uint32_t kRate = 44100;
constexpr uint32_t kFrameBytes = 4;  // 16-bit stereo
// The device stays open at least this long after the last play ends (the engine waits 1.5 s).
constexpr auto kSurelyOpen = 1000ms;
constexpr auto kSurelyRested = 3000ms;

uint64_t BytesIn(Clock::duration span) {
    double seconds = std::max(std::chrono::duration<double>(span).count(), 0.0);
    return (static_cast<uint64_t>(seconds * kRate) + 1) * kFrameBytes;
}

class OutputRestTest : public testing::Test {
  protected:
    void SetUp() override {
        out_ = std::filesystem::temp_directory_path() /
               ("zolva_output_rest_" + std::to_string(getpid()) + ".raw");
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", out_.c_str(), 1);
        ASSERT_TRUE(engine::Init(-1, kRate));
    }
    void TearDown() override {
        engine::Free();
        std::filesystem::remove(out_);
    }

    static uint32_t Open(const std::string& name) {
        std::string path = engine_test::FixturePath(name);
        return engine::CreateStream(false, path.c_str(), 0, 0, 0);
    }
    // Polls until the output rests; gives whether it did before `until`.
    static bool RestsBefore(Clock::time_point until) {
        while (Clock::now() < until) {
            if (engine::OutputDevice() == 0) {
                return true;
            }
            std::this_thread::sleep_for(1ms);
        }
        return engine::OutputDevice() == 0;
    }
    // The device is open and SDL plays it.
    static void ExpectPlaying() {
        uint32_t device = engine::OutputDevice();
        ASSERT_NE(device, 0u) << "the output still rests";
        EXPECT_EQ(SDL_GetAudioDeviceStatus(device), SDL_AUDIO_PLAYING);
    }

    std::filesystem::path out_;
};

int16_t Sample(const std::vector<unsigned char>& bytes, size_t index) {
    return static_cast<int16_t>(bytes[2 * index] | (bytes[2 * index + 1] << 8));
}

bool SilentFrame(const std::vector<unsigned char>& pcm, size_t frame) {
    return Sample(pcm, 2 * frame) == 0 && Sample(pcm, 2 * frame + 1) == 0;
}

// Pause, rest, resume: the device closes only after the idle time, nothing is written while it
// rests, the position holds, and after the reopen the file's samples come out bit for bit from
// where the mixing stopped to the end, none lost and none twice.
TEST_F(OutputRestTest, RestsWhenIdleAndResumesExactlyWhereItStopped) {
    const auto file = engine_test::ReadBytes(engine_test::FixturePath("wav_16bit_exact.wav"));
    const std::string head(file.begin(), file.begin() + 64);
    const size_t data = head.find("data");
    ASSERT_NE(data, std::string::npos);
    const std::vector<unsigned char> pcm(file.begin() + static_cast<long>(data) + 8, file.end());
    const size_t frames = pcm.size() / kFrameBytes;

    const uint32_t device = engine::OutputDevice();
    ExpectPlaying();
    const uint32_t handle = Open("wav_16bit_exact.wav");
    ASSERT_NE(handle, 0u);
    ASSERT_TRUE(engine::Play(handle, false));
    std::this_thread::sleep_for(150ms);
    const auto pausing = Clock::now();
    ASSERT_TRUE(engine::Pause(handle));
    std::this_thread::sleep_for(300ms);  // what the device holds plays out
    const uint64_t paused = engine::GetPosition(handle);
    ASSERT_GT(paused, 0u);

    std::this_thread::sleep_until(pausing + kSurelyOpen);
    ExpectPlaying();
    ASSERT_TRUE(RestsBefore(pausing + kSurelyRested)) << "the idle output never rested";
    EXPECT_EQ(SDL_GetAudioDeviceStatus(device), SDL_AUDIO_STOPPED);
    const auto size = std::filesystem::file_size(out_);
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(std::filesystem::file_size(out_), size) << "a resting output still writes";
    EXPECT_EQ(engine::GetPosition(handle), paused) << "the position moved while resting";

    const auto resuming = Clock::now();
    ASSERT_TRUE(engine::Play(handle, false));
    ExpectPlaying();
    const uint64_t resumed = engine::GetPosition(handle);
    EXPECT_GE(resumed, paused) << "the position went back at the reopen";
    EXPECT_LE(resumed - paused, BytesIn(Clock::now() - resuming)) << "it jumped at the reopen";
    const uint64_t length = engine::GetLength(handle);
    const auto until = Clock::now() + 2s;
    while (engine::GetPosition(handle) < length && Clock::now() < until) {
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_EQ(engine::GetPosition(handle), length) << "did not play to its end";
    ASSERT_TRUE(engine::Free());

    // The last sounding stretch of the output (whatever SDL kept of the time before the rest)
    // is the file's tail, from frame `resumedAt` on.
    const auto written = engine_test::ReadBytes(out_.string());
    size_t last = written.size() / kFrameBytes;
    while (last > 0 && SilentFrame(written, last - 1)) {
        --last;
    }
    ASSERT_GT(last, 0u) << "nothing sounded";
    size_t first = last;
    for (size_t zeros = 0; first > 0 && zeros < kRate / 10; --first) {
        zeros = SilentFrame(written, first - 1) ? zeros + 1 : 0;
    }
    while (SilentFrame(written, first)) {
        ++first;
    }
    const size_t stretch = last - first;
    ASSERT_LT(stretch, frames) << "the whole file sounded in one stretch: no pause heard";
    const size_t resumedAt = frames - stretch;
    size_t differing = 0;
    for (size_t i = 0; i < 2 * stretch; ++i) {
        if (Sample(written, 2 * first + i) != Sample(pcm, 2 * resumedAt + i) && differing++ < 5) {
            ADD_FAILURE() << "sample " << 2 * resumedAt + i << " of the file differs";
        }
    }
    EXPECT_EQ(differing, 0u);
    EXPECT_EQ(resumedAt * kFrameBytes, paused) << "the position shown is not where it goes on";
}

// A reopen that fails is a failed play, said in the same line as a failed start; the channel
// stays as it was, and a later play opens the output.
TEST_F(OutputRestTest, FailedReopenFailsThePlayAndSaysWhy) {
    const uint32_t handle = Open("wav_44k_stereo.wav");
    ASSERT_NE(handle, 0u);
    ASSERT_TRUE(RestsBefore(Clock::now() + kSurelyRested)) << "a fresh output never rested";
    setenv("SDL_DISKAUDIOFILE", "/nonexistent-zolva-folder/out.raw", 1);
    testing::internal::CaptureStderr();
    const bool played = engine::Play(handle, false);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(played);
    EXPECT_NE(said.find("no audio output ("), std::string::npos) << said;
    EXPECT_EQ(engine::OutputDevice(), 0u);
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(engine::GetPosition(handle), 0u) << "a channel that failed to play moved";

    setenv("SDL_DISKAUDIOFILE", out_.c_str(), 1);
    ASSERT_TRUE(engine::Play(handle, false));
    ExpectPlaying();
    std::this_thread::sleep_for(300ms);
    EXPECT_GT(engine::GetPosition(handle), 0u) << "the reopened output does not play";
}

// A play that comes as the idle output closes, about when it rested the first time: the play always
// finds the device open and playing, and the position goes on from the pause.
TEST_F(OutputRestTest, PlayAsTheOutputClosesFindsItOpen) {
    const uint32_t handle = Open("wav_44k_stereo.wav");
    ASSERT_NE(handle, 0u);
    ASSERT_TRUE(engine::Play(handle, false));
    std::this_thread::sleep_for(50ms);
    auto pausing = Clock::now();
    ASSERT_TRUE(engine::Pause(handle));
    ASSERT_TRUE(RestsBefore(pausing + kSurelyRested));
    const auto restAfter = Clock::now() - pausing;
    for (auto offset : {-1ms, 0ms, 1ms}) {
        SCOPED_TRACE(testing::Message() << "play " << offset.count() << " ms from the close");
        ASSERT_TRUE(engine::Play(handle, false));
        std::this_thread::sleep_for(50ms);
        pausing = Clock::now();
        ASSERT_TRUE(engine::Pause(handle));
        std::this_thread::sleep_until(pausing + restAfter + offset);
        const uint64_t paused = engine::GetPosition(handle);
        const auto playing = Clock::now();
        ASSERT_TRUE(engine::Play(handle, false));
        ExpectPlaying();
        const uint64_t resumed = engine::GetPosition(handle);
        EXPECT_GE(resumed, paused);
        EXPECT_LE(resumed - paused, BytesIn(Clock::now() - playing));
        std::this_thread::sleep_for(250ms);
        const uint64_t later = engine::GetPosition(handle);
        const auto read = Clock::now();
        EXPECT_LE(later - paused, BytesIn(read - playing)) << "ran ahead of the clock";
        EXPECT_GE(later - paused + BytesIn(200ms), BytesIn(read - playing)) << "stalled";
    }
}

}  // namespace
