// Input that once stopped the engine, through the library's entry points: damaged files open
// or are refused, seek and play to their end, and paths that are not files are refused, all
// without hanging (the test's time limit catches a hang).
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine_api.h"
#include "engine_test_files.h"

namespace {

using namespace std::chrono_literals;

constexpr uint64_t kGone = ~uint64_t{0};

// A FIFO with no writer blocks a plain open() for ever; sockets, devices and folders are no
// songs either, whatever their names say. Each is refused with no channel, as stream and as
// music, for playing and for probing, directly and through a link.
TEST(EngineDamagedInputTest, PathsThatAreNotRegularFilesAreRefusedWithoutBlocking) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(BASS_Init(-1, 44100, 0, nullptr, nullptr), 1);
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("zolva_not_files_" + std::to_string(getpid()));
    fs::remove_all(dir);
    ASSERT_TRUE(fs::create_directory(dir));
    std::vector<std::string> paths;
    for (const char* name : {"fifo.mp3", "fifo.wav", "fifo.ogg", "fifo.xm", "fifo.mo3"}) {
        ASSERT_EQ(mkfifo((dir / name).c_str(), 0600), 0) << name;
        paths.push_back(dir / name);
    }
    int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string socketPath = dir / "socket.mp3";
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 1), 0);
    paths.push_back(socketPath);
    fs::create_directory(dir / "folder.wav");
    paths.push_back(dir / "folder.wav");
    for (const char* device : {"/dev/zero", "/dev/random", "/dev/null"}) {
        paths.push_back(device);
        std::string link = (dir / (fs::path(device).filename().string() + ".wav")).string();
        fs::create_symlink(device, link);
        paths.push_back(link);
    }
    fs::create_symlink(dir / "fifo.mp3", dir / "link_to_fifo.s3m");
    paths.push_back(dir / "link_to_fifo.s3m");
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        for (EngineFlags flags : {BASS_STREAM_AUTOFREE, BASS_STREAM_AUTOFREE | BASS_STREAM_PRESCAN |
                                                            BASS_SAMPLE_SOFTWARE}) {
            EXPECT_EQ(BASS_StreamCreateFile(0, path.c_str(), 0, 0, flags), 0u);
            EXPECT_EQ(BASS_MusicLoad(0, path.c_str(), 0, 0, flags, 0), 0u);
        }
    }
    close(listener);
    fs::remove_all(dir);
    BASS_Free();
}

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

namespace {

// A RIFF/WAVE file made of the given chunks, each a four-letter id, its stated size and its body.
struct Chunk {
    const char* id;
    uint32_t statedSize;
    std::string body;
};

std::vector<unsigned char> WaveOf(const std::vector<Chunk>& chunks) {
    std::string bytes = "RIFF....WAVE";
    auto put32 = [&bytes](uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            bytes += static_cast<char>((value >> shift) & 0xFF);
        }
    };
    for (const Chunk& chunk : chunks) {
        bytes += chunk.id;
        put32(chunk.statedSize);
        bytes += chunk.body;
    }
    return {bytes.begin(), bytes.end()};
}

// Headers whose chunks say nothing usable are refused from memory and from a file alike; an
// empty format chunk once made the reader copy nothing into a buffer that did not exist.
TEST(EngineDamagedInputTest, WaveHeadersWithEmptyOrMissingChunksAreRefused) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(BASS_Init(-1, 44100, 0, nullptr, nullptr), 1);
    const std::string samples(8, '\0');
    // PCM, 2 channels, 44100 Hz, 176400 bytes a second, 4-byte frames, 16 bits.
    const std::string kStereo16("\x01\x00\x02\x00\x44\xAC\x00\x00\x10\xB1\x02\x00\x04\x00\x10\x00",
                                16);
    const struct {
        const char* name;
        std::vector<Chunk> chunks;
    } cases[] = {
        {"an empty format chunk", {{"fmt ", 0, ""}, {"data", 8, samples}}},
        {"a format chunk that runs past the end", {{"fmt ", 1000, "\x01"}}},
        {"samples with no format", {{"data", 8, samples}}},
        {"a format with no samples", {{"fmt ", 16, kStereo16}, {"LIST", 0, ""}}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<unsigned char> bytes = WaveOf(test.chunks);
        EXPECT_EQ(BASS_StreamCreateFile(true, bytes.data(), 0, bytes.size(), 0), 0u);
        EXPECT_EQ(BASS_MusicLoad(true, bytes.data(), 0, bytes.size(), 0, 0), 0u);
    }
    BASS_Free();
}

}  // namespace
