// The output device goes and comes back: a device lost while playing (SDL's disk driver writing
// into a pipe whose reader goes away), or none to open (the disk driver's folder missing). The
// engine plays on to no one at real pace, says so in one line, and once a device opens again
// the sound carries on from the position shown. Every frame of the test's file carries its own
// number, so the PCM written says exactly which frames were heard.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine_test_files.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr uint32_t kRate = 44100;
constexpr uint32_t kFrameBytes = 4;      // 16-bit stereo
constexpr int64_t kBufferFrames = 2048;  // the device buffer the engine asks for
constexpr int64_t kNumbersPerSide = 32000;
constexpr int64_t kSilent = -1;
// The engine tries to open a device every 2 s while it plays silently.
constexpr auto kReopenWithin = 3500ms;
// How far the position may stray from the wall clock, and the sound from the position.
constexpr double kPaceSlackSeconds = 0.15;
constexpr int64_t kSoundSlackFrames = 2 * kBufferFrames;

// A 16-bit stereo wav at kRate whose frame i holds the number i, in two nonzero samples.
void WriteCountingWav(const fs::path& path, uint32_t frames) {
    auto le = [](std::string& out, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
    };
    std::string wav = "RIFF";
    le(wav, 36 + frames * kFrameBytes, 4);
    wav += "WAVEfmt ";
    le(wav, 16, 4);
    le(wav, 1, 2);  // integer PCM
    le(wav, 2, 2);
    le(wav, kRate, 4);
    le(wav, kRate * kFrameBytes, 4);
    le(wav, kFrameBytes, 2);
    le(wav, 16, 2);
    wav += "data";
    le(wav, frames * kFrameBytes, 4);
    for (uint32_t i = 0; i < frames; ++i) {
        le(wav, 1 + i % kNumbersPerSide, 2);
        le(wav, 1 + i / kNumbersPerSide, 2);
    }
    std::ofstream(path, std::ios::binary) << wav;
}

// The number each written frame carries; kSilent for a frame of silence.
std::vector<int64_t> FrameNumbers(const std::vector<unsigned char>& pcm) {
    std::vector<int64_t> numbers;
    for (size_t at = 0; at + kFrameBytes <= pcm.size(); at += kFrameBytes) {
        const int64_t left = pcm[at] | (pcm[at + 1] << 8);
        const int64_t right = pcm[at + 2] | (pcm[at + 3] << 8);
        numbers.push_back(left == 0 && right == 0 ? kSilent
                                                  : (right - 1) * kNumbersPerSide + left - 1);
    }
    return numbers;
}

// What sounded: the numbered frames in the order written, which must follow each other without
// a gap or a repeat. Gives the first and last number heard.
std::pair<int64_t, int64_t> ExpectOneRun(const std::vector<unsigned char>& pcm,
                                         const std::string& what) {
    const std::vector<int64_t> numbers = FrameNumbers(pcm);
    int64_t first = kSilent;
    int64_t last = kSilent;
    size_t breaks = 0;
    for (int64_t number : numbers) {
        if (number == kSilent) {
            continue;
        }
        if (first == kSilent) {
            first = number;
        } else if (number != last + 1 && breaks++ < 5) {
            ADD_FAILURE() << what << ": frame " << number << " came after " << last;
        }
        last = number;
    }
    EXPECT_NE(first, kSilent) << what << ": nothing sounded";
    EXPECT_EQ(breaks, 0u) << what << ": the sound skipped or repeated";
    return {first, last};
}

// The channel's position read every few milliseconds, with when it was read.
struct PositionLog {
    uint32_t handle = 0;
    std::vector<std::pair<Clock::time_point, uint64_t>> reads;

    void Read() { reads.emplace_back(Clock::now(), engine::GetPosition(handle)); }
    // Reads until `done` holds or `limit` passes; gives whether it held.
    bool ReadUntil(const std::function<bool()>& done, Clock::duration limit) {
        const auto until = Clock::now() + limit;
        while (Clock::now() < until) {
            Read();
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(5ms);
        }
        return done();
    }
    void ReadFor(Clock::duration span) {
        ReadUntil([] { return false; }, span);
    }
    int64_t Frame() const { return static_cast<int64_t>(reads.back().second / kFrameBytes); }
};

// The position never goes back and never leaps: each step is at most the time between the two
// reads, plus one device buffer.
void ExpectContinuous(const PositionLog& log) {
    size_t faults = 0;
    for (size_t i = 1; i < log.reads.size(); ++i) {
        const auto& [before, from] = log.reads[i - 1];
        const auto& [after, to] = log.reads[i];
        const double seconds = std::chrono::duration<double>(after - before).count();
        const auto allowed = static_cast<uint64_t>((seconds * kRate + kBufferFrames) * kFrameBytes);
        if ((to < from || to - from > allowed) && faults++ < 5) {
            ADD_FAILURE() << "the position went from " << from << " to " << to << " in " << seconds
                          << " s";
        }
    }
}

// The position moved as the wall clock did between two reads.
void ExpectRealPace(const PositionLog& log, size_t from, size_t to, const std::string& what) {
    const double played =
        static_cast<double>(log.reads[to].second - log.reads[from].second) / (kRate * kFrameBytes);
    const double passed =
        std::chrono::duration<double>(log.reads[to].first - log.reads[from].first).count();
    EXPECT_NEAR(played, passed, kPaceSlackSeconds) << what;
}

// How many lines of the engine's own say that it plays silently (SDL's disk driver writes lines
// of its own at each opening).
size_t SilentLines(const std::string& said) {
    size_t lines = 0;
    for (size_t at = said.find("playing silently"); at != std::string::npos;
         at = said.find("playing silently", at + 1)) {
        ++lines;
    }
    return lines;
}

class OutputLossTest : public testing::Test {
  protected:
    void SetUp() override {
        // A pipe whose reader has gone must fail the disk driver's write, not end the process.
        signal(SIGPIPE, SIG_IGN);
        work_ = fs::temp_directory_path() / ("zolva_output_loss_" + std::to_string(getpid()));
        fs::remove_all(work_);
        fs::create_directories(work_);
        wav_ = work_ / "counting.wav";
        WriteCountingWav(wav_, 10 * kRate);
        out_ = work_ / "device" / "out.raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", out_.c_str(), 1);
    }
    void TearDown() override {
        engine::Free();
        fs::remove_all(work_);
    }

    uint32_t OpenCounting() const { return engine::CreateStream(false, wav_.c_str(), 0, 0, 0); }

    fs::path work_;
    fs::path wav_;
    fs::path out_;
};

// The device dies under a playing channel: the engine notices by itself, plays on silently at
// real pace, and opens the device again within a few seconds. What was heard before the loss
// and what is heard after it each run without a gap, the second from where the position stood
// when the device came back, and the position runs on throughout.
TEST_F(OutputLossTest, LostDevicePlaysOnSilentlyAndComesBackAtThePosition) {
    fs::create_directories(out_.parent_path());
    ASSERT_EQ(mkfifo(out_.c_str(), 0600), 0);
    const int reader = open(out_.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_TRUE(engine::Init(-1, kRate));  // the disk driver opens the pipe for writing
    ASSERT_NE(engine::OutputDevice(), 0u);
    ASSERT_EQ(fcntl(reader, F_SETFL, 0), 0);
    std::vector<unsigned char> piped;
    std::atomic<bool> hangUp{false};
    std::thread reading([&] {
        unsigned char buffer[8192];
        while (!hangUp.load()) {
            const ssize_t got = read(reader, buffer, sizeof buffer);
            if (got <= 0) {
                break;
            }
            piped.insert(piped.end(), buffer, buffer + got);
        }
        close(reader);
    });

    PositionLog log{OpenCounting(), {}};
    ASSERT_NE(log.handle, 0u);
    ASSERT_TRUE(engine::Play(log.handle, false));
    log.ReadFor(400ms);
    testing::internal::CaptureStderr();
    // The pipe's name goes first, so that the device opened again is a plain file.
    ASSERT_EQ(unlink(out_.c_str()), 0);
    hangUp.store(true);
    reading.join();
    const size_t lost = log.reads.size();
    const bool wentSilent = log.ReadUntil([] { return engine::OutputDevice() == 0; }, 1s);
    const size_t silent = log.reads.size();
    const bool cameBack = log.ReadUntil([] { return engine::OutputDevice() != 0; }, kReopenWithin);
    const size_t back = log.reads.size() - 1;
    log.ReadFor(400ms);
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(wentSilent) << "the lost device was never noticed";
    ASSERT_TRUE(cameBack) << "no device opened again";
    ASSERT_TRUE(engine::Free());

    EXPECT_EQ(SilentLines(said), 1u) << said;
    EXPECT_NE(said.find("audio output lost"), std::string::npos) << said;
    ExpectContinuous(log);
    ExpectRealPace(log, lost, back, "while no one heard it");
    const auto [heardFrom, heardTo] = ExpectOneRun(piped, "before the loss");
    EXPECT_EQ(heardFrom, 0);
    const auto [resumedFrom, resumedTo] = ExpectOneRun(engine_test::ReadBytes(out_), "after it");
    EXPECT_GT(resumedFrom, heardTo) << "frames heard before the loss came again";
    // Time ran while no one heard: the frames passed over are those of the time between the
    // hang-up and the device's return.
    const double skipped = static_cast<double>(resumedFrom - heardTo) / kRate;
    auto secondsBetween = [&](size_t from, size_t to) {
        return std::chrono::duration<double>(log.reads[to].first - log.reads[from].first).count();
    };
    EXPECT_GE(skipped + kPaceSlackSeconds, secondsBetween(silent - 1, back));
    EXPECT_LE(skipped,
              secondsBetween(lost - 1, back) + kPaceSlackSeconds + 2.0 * kBufferFrames / kRate);
    const int64_t shown = static_cast<int64_t>(log.reads[back].second / kFrameBytes);
    EXPECT_GE(resumedFrom + kSoundSlackFrames, shown) << "the sound came back behind the position";
    EXPECT_LE(resumedFrom, shown + kSoundSlackFrames) << "the sound came back ahead of it";
    EXPECT_GE(resumedTo, log.Frame() - kSoundSlackFrames) << "it did not play on";
}

enum class NoDeviceWhen { AtStart, AfterARest };

class NoDeviceTest : public OutputLossTest, public testing::WithParamInterface<NoDeviceWhen> {};

// No device opens when a track starts, at the engine's start or after its output rested: the
// play still succeeds and runs at real pace, one line says why, and once a device can be opened
// the sound starts from the position shown and plays on without a gap.
TEST_P(NoDeviceTest, PlaysSilentlyUntilADeviceOpens) {
    const bool atStart = GetParam() == NoDeviceWhen::AtStart;
    if (atStart) {
        testing::internal::CaptureStderr();
        ASSERT_TRUE(engine::Init(-1, kRate)) << "the engine needs no device to start";
    } else {
        fs::create_directories(out_.parent_path());
        ASSERT_TRUE(engine::Init(-1, kRate));
        const auto until = Clock::now() + 3s;
        while (engine::OutputDevice() != 0 && Clock::now() < until) {
            std::this_thread::sleep_for(10ms);
        }
        ASSERT_EQ(engine::OutputDevice(), 0u) << "the idle output never rested";
        fs::remove_all(out_.parent_path());
        testing::internal::CaptureStderr();
    }
    PositionLog log{OpenCounting(), {}};
    ASSERT_NE(log.handle, 0u);
    ASSERT_TRUE(engine::Play(log.handle, false));
    EXPECT_EQ(engine::OutputDevice(), 0u);
    log.ReadFor(700ms);
    const size_t appears = log.reads.size() - 1;
    fs::create_directories(out_.parent_path());
    const bool opened = log.ReadUntil([] { return engine::OutputDevice() != 0; }, kReopenWithin);
    const size_t back = log.reads.size() - 1;
    log.ReadFor(400ms);
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(opened) << "no device opened once one could";
    ASSERT_TRUE(engine::Free());

    EXPECT_EQ(SilentLines(said), 1u) << said;
    EXPECT_NE(said.find("no audio output ("), std::string::npos) << said;
    ExpectContinuous(log);
    ExpectRealPace(log, 0, appears, "with no device");
    ExpectRealPace(log, 0, back, "up to the device's opening");
    const auto [from, to] = ExpectOneRun(engine_test::ReadBytes(out_), "once it opened");
    const int64_t shown = static_cast<int64_t>(log.reads[back].second / kFrameBytes);
    EXPECT_GE(from + kSoundSlackFrames, shown) << "the sound started behind the position";
    EXPECT_LE(from, shown + kSoundSlackFrames) << "the sound started ahead of it";
    EXPECT_GE(to, log.Frame() - kSoundSlackFrames) << "it did not play on";
}

INSTANTIATE_TEST_SUITE_P(Cases, NoDeviceTest,
                         testing::Values(NoDeviceWhen::AtStart, NoDeviceWhen::AfterARest),
                         [](const testing::TestParamInfo<NoDeviceWhen>& test) {
                             return test.param == NoDeviceWhen::AtStart ? "AtStart" : "AfterARest";
                         });

}  // namespace
