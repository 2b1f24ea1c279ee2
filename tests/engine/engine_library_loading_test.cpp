// The module and resampler libraries the engine opens at run time are mapped only once a file
// needs them. Each case runs in a process of its own (CTest runs every case apart), so what the
// maps show is what that one file brought in; each case first checks that nothing is mapped yet.
// libsndfile is linked, not opened: on Debian, SDL's PulseAudio output links it, so it is
// mapped with SDL whatever the engine does.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine_api_fixture.h"
#include "engine_test_files.h"

namespace {

using engine_test::EngineTest;
using engine_test::FixturePath;
using namespace std::chrono_literals;

constexpr const char* kLoadedLibraries[] = {"/libopenmpt.so", "/libsoxr.so"};

std::vector<std::string> MappedLoadedLibraries() {
    std::ifstream file("/proc/self/maps");
    std::stringstream text;
    text << file.rdbuf();
    std::vector<std::string> mapped;
    for (const char* library : kLoadedLibraries) {
        if (text.str().find(library) != std::string::npos) {
            mapped.push_back(library);
        }
    }
    return mapped;
}

// Plays the channel until its position moves (within two seconds of real time).
bool Plays(EngineHandle handle) {
    if (handle == 0 || BASS_ChannelPlay(handle, 0) != 1) {
        return false;
    }
    for (int i = 0; i < 400 && BASS_ChannelGetPosition(handle) == 0; ++i) {
        std::this_thread::sleep_for(5ms);
    }
    uint64_t position = BASS_ChannelGetPosition(handle);
    return position != 0 && position != engine_test::kGone;
}

struct LoadCase {
    const char* name;
    bool music;
    std::vector<std::string> mapped;  // in the order of kLoadedLibraries
};

void PrintTo(const LoadCase& c, std::ostream* out) {
    *out << c.name;
}

class LibraryLoading : public EngineTest {};
class LibraryLoadingByFile : public EngineTest, public testing::WithParamInterface<LoadCase> {};

TEST_F(LibraryLoading, AnMp3AtTheOutputRatePlaysWithNoneOfThem) {
    ASSERT_EQ(MappedLoadedLibraries(), std::vector<std::string>{}) << "mapped before any file";
    EXPECT_TRUE(Plays(Stream("mp3_plain.mp3", 0)));
    EXPECT_EQ(MappedLoadedLibraries(), std::vector<std::string>{});
}

TEST_P(LibraryLoadingByFile, AFileMapsOnlyWhatItNeedsAndPlays) {
    const LoadCase& c = GetParam();
    ASSERT_EQ(MappedLoadedLibraries(), std::vector<std::string>{}) << "mapped before any file";
    EngineHandle handle = c.music ? Music(FixturePath(c.name), 0) : Stream(c.name, 0);
    EXPECT_TRUE(Plays(handle)) << c.name;
    EXPECT_EQ(MappedLoadedLibraries(), c.mapped) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, LibraryLoadingByFile,
                         testing::Values(LoadCase{"wav_44k_stereo.wav", false, {}},
                                         LoadCase{"song.xm", true, {"/libopenmpt.so"}},
                                         LoadCase{"mp3_22k_mono.mp3", false, {"/libsoxr.so"}},
                                         LoadCase{"ogg_48k_mono.ogg", false, {"/libsoxr.so"}},
                                         LoadCase{"wav_48k_stereo.wav", false, {"/libsoxr.so"}}),
                         [](const testing::TestParamInfo<LoadCase>& param) {
                             std::string name = param.param.name;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

}  // namespace
