// The engine library through its entry points, with SDL's dummy output (real-time pace, no
// sound): a fresh engine per test and the helpers the engine's API tests share.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/engine_api.h"
#include "engine_test_files.h"

namespace engine_test {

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
        std::string path = engine_test::FixturePath(name);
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

}  // namespace engine_test
