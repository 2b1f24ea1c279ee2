// The cost of one probe as the player makes it (open with pre-scan, length, tags, free) over a
// folder of 200 mixed files, against each raw library's own exact-length scan of the same
// files; then of a 120 s Ogg file, whose length is read from its first and last pages, against
// vorbisfile's open. Wall time and CPU time, best of five passes each, ours and raw taking
// turns.
#include <libopenmpt/libopenmpt.h>
#include <sndfile.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/engine/bench_files.h"
#include "bench/engine/raw_mpg123.h"
#include "engine/engine_api.h"

namespace {

constexpr EngineFlags kProbe = 0x60010;

// A file that the stream call refuses is tried as a module, and the kind of tags asked for follows
// the call that was made last. The length is passed on as it comes; main takes one with all bits
// set as a file that did not open.
uint64_t OurProbe(const std::string& path) {
    EngineHandle handle = BASS_StreamCreateFile(0, path.c_str(), 0, 0, kProbe);
    uint32_t kind = BASS_TAG_ID3;
    if (handle == 0) {
        handle = BASS_MusicLoad(0, path.c_str(), 0, 0, kProbe, 0);
        kind = BASS_TAG_MUSIC_NAME;
    }
    uint64_t length = BASS_ChannelGetLength(handle);
    BASS_ChannelGetTags(handle, kind);
    BASS_StreamFree(handle);
    return length;
}

// Each library's own way to the exact length of a file of its format.
double RawLength(const std::string& path) {
    // The unit of the result depends on the branch: sample frames for mp3, ogg and wav, seconds
    // for modules. TimePass drops the value, so only the time taken counts. Whatever does not end
    // in one of the three lower-case extensions is read as a module.
    std::string extension = std::filesystem::path(path).extension().string();
    if (extension == ".mp3") {
        engine_bench::RawMp3 mp3 = engine_bench::OpenRawMp3(path);
        double length = 0;
        // mpg123_scan walks through the whole file, which makes mpg123_length exact; without it
        // the length can be an estimate.
        if (mp3.handle != nullptr && mpg123_scan(mp3.handle) == MPG123_OK) {
            length = static_cast<double>(mpg123_length(mp3.handle));
        }
        engine_bench::CloseRawMp3(mp3);
        return length;
    }
    if (extension == ".ogg") {
        OggVorbis_File file;
        if (ov_fopen(path.c_str(), &file) != 0) {
            return 0;
        }
        double length = static_cast<double>(ov_pcm_total(&file, -1));
        ov_clear(&file);
        return length;
    }
    if (extension == ".wav") {
        // Zeroed because sf_open wants the format field clear when reading. The open itself fills
        // in the frame count, so no samples are read.
        SF_INFO info{};
        SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
        if (file != nullptr) {
            sf_close(file);
        }
        return static_cast<double>(info.frames);
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    openmpt_module* module = openmpt_module_create_from_memory2(
        bytes.data(), bytes.size(), openmpt_log_func_silent, nullptr, openmpt_error_func_ignore,
        nullptr, nullptr, nullptr, nullptr);
    if (module == nullptr) {
        return 0;
    }
    double seconds = openmpt_module_get_duration_seconds(module);
    openmpt_module_destroy(module);
    return seconds;
}

struct Pass {
    // Starts far above a real pass, so that the first minimum takes the measured time.
    double wall = 1e9;
    double cpu = 1e9;
};

template <typename Probe>
void TimePass(const std::vector<std::string>& files, Probe probe, Pass& best) {
    double wall = engine_bench::WallSeconds();
    double cpu = engine_bench::CpuSeconds();
    for (const std::string& file : files) {
        probe(file);
    }
    // The wall and CPU minimums are kept apart and may come from different passes.
    best.wall = std::min(best.wall, engine_bench::WallSeconds() - wall);
    best.cpu = std::min(best.cpu, engine_bench::CpuSeconds() - cpu);
}

}  // namespace

int main() {
    // Has to come before BASS_Init for the engine's output to see it; the final 0 keeps a driver
    // already named in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string folder = engine_bench::MixedFolder(200);
    std::vector<std::string> files;
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        files.push_back(item.path().string());
    }
    if (files.empty() || BASS_Init(-1, 44100, 0, nullptr, nullptr) == 0) {
        std::printf("no files in %s or no engine\n", folder.c_str());
        return 1;
    }
    int opened = 0;
    for (const std::string& file : files) {
        // Counted apart from the timed passes. It also sends each file through the engine once
        // before the first timing, which keeps first-use costs out of the figures.
        opened += OurProbe(file) != ~uint64_t{0};
    }
    std::string longOgg = engine_bench::LongFile("long.ogg");
    // The same path 200 times over, which gives a pass enough work to time. Without the file the
    // list is empty: its passes do nothing and its rows are not printed.
    std::vector<std::string> longOggs(longOgg.empty() ? 0 : 200, longOgg);
    Pass ours;
    Pass raw;
    Pass oursLong;
    Pass rawLong;
    for (int pass = 0; pass < 5; ++pass) {
        TimePass(files, OurProbe, ours);
        TimePass(files, RawLength, raw);
        TimePass(longOggs, OurProbe, oursLong);
        TimePass(longOggs, RawLength, rawLong);
    }
    BASS_Free();
    // Seconds divided by count / 1e6 give microseconds per file: 0.05 s over 200 files is 0.05 /
    // 0.0002 = 250.
    double count = static_cast<double>(files.size()) / 1e6;
    std::printf("%zu files in %s, %d opened by the engine\n", files.size(), folder.c_str(), opened);
    std::printf("per file:                                         wall us    cpu us\n");
    std::printf("probe (open with pre-scan, length, tags, free): %8.1f  %8.1f\n", ours.wall / count,
                ours.cpu / count);
    std::printf("raw libraries' exact-length scan:               %8.1f  %8.1f\n", raw.wall / count,
                raw.cpu / count);
    std::printf("ratio ours / raw: wall %.2f, cpu %.2f (target <= 1.3)\n", ours.wall / raw.wall,
                ours.cpu / raw.cpu);
    if (!longOggs.empty()) {
        double longCount = static_cast<double>(longOggs.size()) / 1e6;
        std::printf("120 s ogg, probe:                               %8.1f  %8.1f\n",
                    oursLong.wall / longCount, oursLong.cpu / longCount);
        std::printf("120 s ogg, vorbisfile's open and length:        %8.1f  %8.1f\n",
                    rawLong.wall / longCount, rawLong.cpu / longCount);
        std::printf("ratio ours / raw: wall %.2f, cpu %.2f\n", oursLong.wall / rawLong.wall,
                    oursLong.cpu / rawLong.cpu);
    }
    return 0;
}
