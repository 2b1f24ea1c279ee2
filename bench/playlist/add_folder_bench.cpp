// Adding a folder: every file probed through the engine (title and exact length), then the list
// refilled. Prints, for the fastest round, the probe, the refill and their total (files per
// second), and, apart, the time to refill a list of 10,000 rows.
//
//     build/bench/playlist/playlist_bench [folder/] [rounds]

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "bench/common/headless_defaults.h"
#include "platform/library.h"
#include "platform/list_box.h"
#include "platform/window.h"
#include "playback/audio_engine.h"
#include "playlist/playlist.h"
#include "shell/add_songs.h"
#include "skin/list_window.h"
#include "skin/playlist_window.h"
#include "skin/windows.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    // Comes before the QApplication because Qt settles its platform while that object is
    // constructed.
    UseHeadlessDefaults();
    QApplication app(argc, argv);
    const std::string folder = argc > 1 ? argv[1] : BENCH_FOLDER;
    // atoi gives 0 for text that is not a number, so "abc", "0" and "-2" all run one round; with
    // none, the 1e9 start values below would be printed as results.
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;

    AudioEngine::SetModule(LoadLibrary(ENGINE_LIBRARY_PATH));
    // The module is tested first, so Init is not reached when the library failed to load.
    if (AudioEngine::Module() == nullptr || !AudioEngine::Init(44100, nullptr)) {
        std::fprintf(stderr, "the engine did not start\n");
        return 1;
    }
    const WindowHandle window = CreateWindowEx(0, WindowClass::Popup, "bench", WS_POPUP, 0, 0, 180,
                                               164, nullptr, Number(WindowId::Playlist));
    CreateWindowEx(0, WindowClass::ListBox, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, 0, 160, 150,
                   window, Number(ControlId::PlaylistList));
    skinWindows.playlist = window;
    ShowWindow(window, SW_SHOWNA);

    // The figures of the fastest whole round (probe and refill measured together), so that the
    // two parts printed always belong to one run.
    double bestProbe = 1e9;
    // Both start values add up to 2e9 seconds, so the first round always replaces them.
    double bestRefill = 1e9;
    int files = 0;
    for (int round = 0; round < rounds; ++round) {
        // Emptying happens before the clock starts, and each round begins from nothing, so the
        // rounds do equal work.
        Clear(thePlaylist);
        EmptyList();
        const Clock::time_point start = Clock::now();
        AddFolderFiles(folder);
        const double probe = SecondsSince(start);
        const Clock::time_point refillStart = Clock::now();
        EmptyList();
        RefillList();
        const double refill = SecondsSince(refillStart);
        // Compares sums, not parts: after a round of 2.0 + 0.5 s, one of 1.9 + 0.7 s is not taken,
        // although its probe was faster.
        if (probe + refill < bestProbe + bestRefill) {
            bestProbe = probe;
            bestRefill = refill;
        }
        files = Count(thePlaylist);
    }
    std::map<std::string, int> unmeasured;
    for (const PlaylistEntry& entry : thePlaylist.entries) {
        if (entry.length == "0:-1") {
            // "/a/b.ogg" counts under "ogg". With no dot at all, rfind gives npos, adding 1 wraps
            // to 0, and the whole path becomes the key.
            ++unmeasured[entry.file.substr(entry.file.rfind('.') + 1)];
        }
    }
    std::printf("folder %s: %d files\n", folder.c_str(), files);
    std::printf("fastest of %d rounds:\n", rounds);
    std::printf("  probe:           %.3f s  %.0f files/s\n", bestProbe, files / bestProbe);
    std::printf("  refill:          %.3f s\n", bestRefill);
    std::printf("  probe + refill:  %.3f s  %.0f files/s\n", bestProbe + bestRefill,
                files / (bestProbe + bestRefill));
    for (const auto& [extension, count] : unmeasured) {
        std::printf("  not opened: %d .%s\n", count, extension.c_str());
    }

    Clear(thePlaylist);
    for (int i = 0; i < 10000; ++i) {
        // Moves to the end before each insertion, so the rows stay in number order.
        ToLast(thePlaylist);
        Insert(thePlaylist) = {"/music/track" + std::to_string(i) + ".ogg",
                               "Track number " + std::to_string(i), "3:05"};
    }
    double bestLong = 1e9;
    for (int round = 0; round < rounds; ++round) {
        // Outside the clock here, unlike in the folder rounds, where emptying counts as part of
        // the refill.
        EmptyList();
        const Clock::time_point start = Clock::now();
        RefillList();
        bestLong = std::min(bestLong, SecondsSince(start));
    }
    // The row count is read back from the list box, but the rate divides by a fixed 10000, which
    // must change together with the loop bound above.
    std::printf("refill of %d rows: %.3f s  %.0f rows/s\n", ListBox_GetCount(PlaylistList()),
                bestLong, 10000 / bestLong);

    DestroyWindow(window);
    AudioEngine::Free();
    // The order matters: the engine is freed while its library is still loaded, and the handle is
    // cleared last because FreeLibrary reads it through Module().
    FreeLibrary(AudioEngine::Module());
    AudioEngine::SetModule(nullptr);
    return 0;
}
