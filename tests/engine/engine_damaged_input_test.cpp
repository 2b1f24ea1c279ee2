// Damaged files that once stopped the engine, through the library's entry points: each opens
// or is refused, seeks and plays to its end without hanging (the test's time limit catches a
// hang).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine_api.h"
#include "engine_test_files.h"

namespace {

using namespace std::chrono_literals;

constexpr uint64_t kGone = ~uint64_t{0};

TEST(EngineDamagedInputTest, OggWithLoopingPagesSeeksAndPlays) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound device in tests
    ASSERT_EQ(BASS_Init(-1, 44100, 0, nullptr, nullptr), 1);
    std::string path = ZOLVA_ENGINE_TEST_DATA "/ogg_seek_hang.ogg";
    std::vector<unsigned char> bytes = engine_test::ReadBytes(path);
    ASSERT_FALSE(bytes.empty());
    for (bool mem : {false, true}) {
        SCOPED_TRACE(mem ? "memory" : "file");
        const void* file = mem ? static_cast<const void*>(bytes.data()) : path.c_str();
        EngineHandle handle =
            BASS_StreamCreateFile(mem, file, 0, mem ? bytes.size() : 0, BASS_STREAM_AUTOFREE);
        ASSERT_NE(handle, 0u);
        EngineChannelInfo info{};
        ASSERT_EQ(BASS_ChannelGetInfo(handle, &info), 1);
        // Its last page claims no samples at all, so the only places are the start and the end.
        uint64_t length = BASS_ChannelGetLength(handle);
        EXPECT_EQ(length, 0u);
        EXPECT_EQ(BASS_ChannelSetPosition(handle, 0), 1);
        EXPECT_EQ(BASS_ChannelGetPosition(handle), 0u);
        EXPECT_EQ(BASS_ChannelSetPosition(handle, length + 2 * info.channels), 0);
        // Played, it must run out and free itself.
        ASSERT_EQ(BASS_ChannelPlay(handle, 0), 1);
        auto until = std::chrono::steady_clock::now() + 5s;
        while (BASS_ChannelGetLength(handle) != kGone && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(5ms);
        }
        EXPECT_EQ(BASS_ChannelGetLength(handle), kGone) << "the channel did not end";
    }
    BASS_Free();
}

}  // namespace
