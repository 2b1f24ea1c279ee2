// Saving a long playlist over a PLS file that already holds it, and reading its entries back
// from the text (without the probe and the 20 ms pause per entry that reading a file adds).
//
//     build/bench/playlist/pls_bench [entries] [rounds]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "playlist/key_value_file.h"
#include "playlist/playlist.h"
#include "playlist/pls.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    const int entries = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    for (int i = 0; i < entries; ++i) {
        ToLast(thePlaylist);
        Insert(thePlaylist) = {"/music/track" + std::to_string(i) + ".ogg",
                               "Track number " + std::to_string(i), "3:05"};
    }
    KeyValueFile first;
    WritePlsEntries(first, "/");
    const std::string saved = KeyValueText(first);

    double bestSave = 1e9;
    double bestRead = 1e9;
    size_t listed = 0;
    for (int round = 0; round < rounds; ++round) {
        KeyValueFile file;
        ParseKeyValueText(file, saved);
        Clock::time_point start = Clock::now();
        WritePlsEntries(file, "/");
        bestSave = std::min(bestSave, SecondsSince(start));

        start = Clock::now();
        KeyValueFile again;
        ParseKeyValueText(again, saved);
        KeyValueGroup(again, "playlist");
        listed = PlsListings(again, KeyValueReadNumber(again, "numberofentries", 0)).size();
        bestRead = std::min(bestRead, SecondsSince(start));
    }
    std::printf("PLS of %d entries (%zu bytes), best of %d rounds:\n", entries, saved.size(),
                rounds);
    std::printf("  save over the same file:   %.4f s\n", bestSave);
    std::printf("  parse and list %zu entries: %.4f s\n", listed, bestRead);
    return 0;
}
