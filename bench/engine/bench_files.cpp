/*
 * Makes the benchmarks' input files on demand by running outside tools through the shell, and
 * reads the two clocks they time with. Each maker looks on disk first and runs a tool only when
 * its result is absent, so later runs reuse what an earlier one left. The encoded tunes all derive
 * from one synthesised WAV, which must therefore exist before an encoder runs.
 */
#include "bench/engine/bench_files.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace engine_bench {
namespace {

bool Run(const std::string& command) {
    std::printf("  making: %s\n", command.c_str());
    return std::system(command.c_str()) == 0;
}

std::string Data() {
    std::filesystem::create_directories(BENCH_DATA_DIR);
    return BENCH_DATA_DIR;
}

}  // namespace

std::string LongFile(const std::string& name) {
    std::string dir = Data();
    std::string wav = dir + "/long.wav";
    std::string path = dir + "/" + name;
    if (std::filesystem::exists(path)) {
        return path;
    }
    // The WAV feeds every encoder below, so it is made even when another format was asked for. A
    // request for long.wav itself is done after this step, as no branch below matches it.
    if (!std::filesystem::exists(wav) &&
        !Run("sox -n -r 44100 -c 2 -b 16 '" + wav +
             "' synth 120 sine 220-880 sine 330-1320 tremolo 3 60 vol 0.5")) {
        return {};
    }
    bool ok = true;
    if (name == "long.mp3") {
        ok = Run("lame --quiet -b 192 '" + wav + "' '" + path + "'");
    } else if (name == "long.ogg") {
        ok = Run("oggenc -Q -q 5 -o '" + path + "' '" + wav + "'");
    } else if (name == "long_22k.mp3") {
        ok = Run("sox '" + wav + "' -r 22050 -c 1 '" + dir +
                 "/long_22k.wav' && lame --quiet -b 64 '" + dir + "/long_22k.wav' '" + path + "'");
    }
    // An unknown name matches no branch and leaves ok true; the existence check then turns it into
    // the empty result.
    return ok && std::filesystem::exists(path) ? path : std::string();
}

std::string ModuleFile() {
    std::string shared = std::string(BENCH_SHARED_FIXTURES) + "/fall1.mtm";
    if (std::filesystem::exists(shared)) {
        return shared;
    }
    std::string dir = Data() + "/fixtures";
    if (!std::filesystem::exists(dir + "/song.xm")) {
        Run("python3 '" + std::string(BENCH_SOURCE_DIR) + "/tools/fixtures/make_fixtures.py' '" +
            dir + "' >/dev/null");
    }
    return dir + "/song.xm";
}

std::string MixedFolder(int count) {
    std::string dir = Data() + "/folder" + std::to_string(count);
    if (!std::filesystem::exists(dir)) {
        Run("python3 '" + std::string(BENCH_SOURCE_DIR) + "/tools/fixtures/make_folder.py' '" +
            dir + "' " + std::to_string(count) + " >/dev/null");
    }
    return dir;
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // 2 s and 500000 us give 2.5.
    auto seconds = [](timeval t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace engine_bench
