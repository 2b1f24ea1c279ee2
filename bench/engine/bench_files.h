// The long files the engine benchmarks decode, made on first use, and a wall/CPU clock.
#pragma once

#include <string>

namespace engine_bench {

// <data>/long.wav|mp3|ogg (a 120 s 44.1 kHz stereo tune) and long_22k.mp3 (mono, 22.05 kHz);
// made with sox, lame and oggenc when missing. Empty on failure.
std::string LongFile(const std::string& name);
// A module for the module figures: the longest shared sample when there is one, else ours.
std::string ModuleFile();
// A folder of `count` short mixed files (tools/fixtures/make_folder.py).
std::string MixedFolder(int count);

double WallSeconds();
double CpuSeconds();  // user + system time of this process

}  // namespace engine_bench
