// The output device rests while nothing plays: it closes once nothing has played for a while,
// opens again on the next play, and neither the sound nor the position notices; the engine's own
// thread then sleeps. Seen through SDL itself (the device's status, the disk driver's file, which
// grows only while the device is open) and the kernel's count of the thread's wake-ups, in real
// time.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// How a pause comes: at once, or as the player pauses (a 45 ms fade, a 45 ms wait, the pause; the
// resume puts the volume back at once).
enum class PauseKind { AtOnce, Faded };

class PauseRestTest : public OutputRestTest, public testing::WithParamInterface<PauseKind> {};

// Pause, rest, resume: the device closes only after the idle time, nothing is written while it
// rests, the position holds, and after the reopen the file's samples come out bit for bit from
// where the mixing stopped to the end, none lost and none twice.
TEST_P(PauseRestTest, RestsWhenIdleAndResumesExactlyWhereItStopped) {
    const bool faded = GetParam() == PauseKind::Faded;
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
    if (faded) {
        ASSERT_TRUE(engine::SlideAttributes(handle, -1, 0, -101, 45));
        std::this_thread::sleep_for(45ms);
    }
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
    if (faded) {
        ASSERT_TRUE(engine::SetAttributes(handle, -1, 100, 0));
    }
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

INSTANTIATE_TEST_SUITE_P(Cases, PauseRestTest, testing::Values(PauseKind::AtOnce, PauseKind::Faded),
                         [](const testing::TestParamInfo<PauseKind>& test) {
                             return test.param == PauseKind::AtOnce ? "AtOnce" : "Faded";
                         });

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

// What the engine's own thread (it names itself zolva-decoder) has done so far: how often it
// went to sleep and woke again, and how long it ran.
struct ThreadCounts {
    uint64_t wakeups = 0;
    uint64_t runNanoseconds = 0;
};

ThreadCounts EngineThreadCounts() {
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        if (name != "zolva-decoder") {
            continue;
        }
        ThreadCounts counts;
        std::ifstream(task.path() / "schedstat") >> counts.runNanoseconds;
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0) {
                counts.wakeups = std::stoull(line.substr(line.find(':') + 1));
            }
        }
        return counts;
    }
    ADD_FAILURE() << "the engine's thread was not found";
    return {};
}

// Paused, with a device or with none to open (playing silently), once the output has rested the
// engine's thread sleeps on until something happens: no period wakes it.
TEST_F(OutputRestTest, TheEngineThreadSleepsOnceTheOutputRests) {
    for (const bool withDevice : {true, false}) {
        SCOPED_TRACE(withDevice ? "with a device" : "with none");
        if (!withDevice) {
            engine::Free();
            setenv("SDL_DISKAUDIOFILE", "/nonexistent-zolva-folder/out.raw", 1);
            testing::internal::CaptureStderr();  // the line saying so
            ASSERT_TRUE(engine::Init(-1, kRate));
            testing::internal::GetCapturedStderr();
        }
        const uint32_t handle = Open("wav_44k_stereo.wav");
        ASSERT_NE(handle, 0u);
        ASSERT_TRUE(engine::Play(handle, false));
        std::this_thread::sleep_for(100ms);
        const uint64_t played = engine::GetPosition(handle);
        EXPECT_GT(played, 0u);
        ASSERT_TRUE(engine::Pause(handle));
        std::this_thread::sleep_for(kSurelyRested - 1000ms);
        EXPECT_EQ(engine::OutputDevice(), 0u);
        const ThreadCounts before = EngineThreadCounts();
        std::this_thread::sleep_for(500ms);
        const ThreadCounts after = EngineThreadCounts();
        EXPECT_LE(after.wakeups - before.wakeups, 1u) << "the idle engine's thread still wakes";
        EXPECT_LT(after.runNanoseconds - before.runNanoseconds, 5000000u)
            << "the idle engine's thread still runs";
        ASSERT_TRUE(engine::Play(handle, false));
        std::this_thread::sleep_for(100ms);
        EXPECT_GT(engine::GetPosition(handle), played) << "it did not play on after the rest";
    }
}

}  // namespace
