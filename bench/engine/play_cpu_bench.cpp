// CPU of one core while one mp3 plays through SDL's dummy driver, beyond the decoder itself:
// the process's CPU time over the play, less libmpg123's own time to decode the same span,
// measured in the same run. The idle engine (output open, nothing playing) is shown apart.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/engine/bench_files.h"
#include "bench/engine/raw_mpg123.h"
#include "engine/engine_api.h"

namespace {

// CPU seconds libmpg123 takes to decode the first `seconds` of the file.
double RawDecodeCpu(const std::string& path, double seconds) {
    engine_bench::RawMp3 mp3 = engine_bench::OpenRawMp3(path);
    if (mp3.handle == nullptr) {
        return 0;
    }
    auto wanted = static_cast<size_t>(seconds * mp3.rate * mp3.channels * 2);
    std::vector<unsigned char> buffer(65536);
    double start = engine_bench::CpuSeconds();
    size_t bytes = 0;
    size_t done = 0;
    while (bytes < wanted &&
           mpg123_read(mp3.handle, buffer.data(), buffer.size(), &done) == MPG123_OK) {
        bytes += done;
    }
    double cpu = engine_bench::CpuSeconds() - start;
    engine_bench::CloseRawMp3(mp3);
    return cpu;
}

double CpuOver(double seconds) {
    double start = engine_bench::CpuSeconds();
    usleep(static_cast<useconds_t>(seconds * 1e6));
    return engine_bench::CpuSeconds() - start;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = argc > 1 ? std::atof(argv[1]) : 20.0;
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string mp3 = engine_bench::LongFile("long.mp3");
    if (mp3.empty() || BASS_Init(-1, 44100, 0, nullptr, nullptr) == 0) {
        std::printf("no file or no engine\n");
        return 1;
    }
    double idle = CpuOver(5.0) / 5.0;
    EngineHandle handle = BASS_StreamCreateFile(0, mp3.c_str(), 0, 0, BASS_STREAM_AUTOFREE);
    BASS_ChannelSetAttributes(handle, -1, 70, 0);
    BASS_ChannelPlay(handle, 0);
    double playing = CpuOver(seconds) / seconds;
    double position = BASS_ChannelBytes2Seconds(handle, BASS_ChannelGetPosition(handle));
    BASS_Free();
    double decoder = RawDecodeCpu(mp3, seconds) / seconds;
    std::printf("played %.1f s of %s through SDL's %s driver\n", position, mp3.c_str(),
                std::getenv("SDL_AUDIODRIVER"));
    std::printf("engine idle (output open, nothing playing): %.2f %% of one core\n", idle * 100);
    std::printf("while playing:                               %.2f %% of one core\n",
                playing * 100);
    std::printf("libmpg123 alone, same span:                  %.2f %% of one core\n",
                decoder * 100);
    std::printf(
        "beyond the decoder:                          %.2f %% of one core (target < 1 %%)\n",
        (playing - decoder) * 100);
    return 0;
}
