// A long run of the player's everyday work, watching for what it might leave behind: open
// descriptors, engine channels, threads and memory are printed at the start, after a warm-up
// round (the baseline: first-use costs such as the audio device, decoder tables and the
// allocator's per-thread arenas are paid there), and after each phase.
//
//  1. 10,000 probes: a folder of mixed files (every kind the engine reads, tagged and untagged,
//     mono to 6 channels, ADPCM, damaged and bad files, a folder named like a song) added again
//     and again, as Add Folder does.
//  2. 1,000 track loads through the transport, each played a moment; every other one stopped,
//     the rest replaced by the next load.
//  3. 200 saves of the playlist through Save Playlist, each opened again through Open Playlist
//     (as a PLS, or every other time as an M3U of the same files).
//
// Exit status 1 when descriptors, channels or threads differ from the baseline at the end, or
// the heap in use or the resident memory grew by more than the allowance printed.
//
//     build/bench/long_run/long_run_bench [probes] [loads] [saves]

#include <QApplication>
#include <QThreadPool>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/common/headless_defaults.h"
#include "platform/dialog_hook.h"
#include "platform/library.h"
#include "platform/message_box.h"
#include "platform/system.h"
#include "platform/window.h"
#include "playback/audio_engine.h"
#include "playback/player_state.h"
#include "playback/transport.h"
#include "playlist/extension_list.h"
#include "playlist/playlist.h"
#include "playlist/pls.h"
#include "shell/add_songs.h"
#include "shell/open_playlist.h"
#include "shell/save_playlist.h"
#include "skin/install_skin_hooks.h"
#include "skin/list_window.h"
#include "skin/playlist_window.h"
#include "skin/windows.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Growth allowed over the baseline. "Heap in use" counts the chunks freed into the allocator's
// per-thread caches as still in use, so it wanders by some tens of KiB with no leak at all (run
// with GLIBC_TUNABLES=glibc.malloc.tcache_count=0 and it stays flat); resident memory moves
// with those pages too.
constexpr long kHeapAllowanceKiB = 256;
constexpr long kResidentAllowanceKiB = 1024;

struct Usage {
    long descriptors = 0;
    long channels = 0;
    long threads = 0;
    long residentKiB = 0;
    long heapKiB = 0;
};

long OpenDescriptors() {
    return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator());
}

long Threads() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Threads:", 0) == 0) {
            return std::atol(line.c_str() + 8);
        }
    }
    return -1;
}

long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Channels the engine still holds. Its handles are handed out in turn and never reused, so a
// fresh one bounds every handle given so far, and each below it either answers or is gone.
long LiveChannels(const std::string& probeFile) {
    const AudioEngine::Handle newest = AudioEngine::OpenStreamFile(probeFile, 0);
    if (newest == 0) {
        return -1;
    }
    AudioEngine::FreeChannel(newest);
    long live = 0;
    for (AudioEngine::Handle handle = 1; handle < newest; ++handle) {
        live += AudioEngine::IsChannel(handle) ? 1 : 0;
    }
    return live;
}

Usage Measure(const std::string& probeFile) {
    Usage usage;
    usage.channels = LiveChannels(probeFile);
    usage.descriptors = OpenDescriptors();
    usage.threads = Threads();
    usage.residentKiB = ResidentKiB();
    usage.heapKiB = static_cast<long>(mallinfo2().uordblks / 1024);
    return usage;
}

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Copies the generated files (and the shared real-world modules, when present) into one folder.
int MakeFolder(const fs::path& folder) {
    fs::create_directories(folder);
    int count = 0;
    for (const char* source : {BENCH_FILES, BENCH_SHARED_FIXTURES}) {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(source, error)) {
            const std::string name = entry.path().filename().string();
            if (!HasListedExtension(name)) {
                continue;
            }
            if (entry.is_directory()) {
                fs::create_directories(folder / name);  // a folder named like a song
            } else {
                fs::copy_file(entry.path(), folder / name, fs::copy_options::overwrite_existing);
            }
            ++count;
        }
    }
    return count;
}

// Adds the folder again and again until at least `probes` files were probed; gives how many.
int Probes(const std::string& folder, int probes) {
    int done = 0;
    while (done < probes) {
        Clear(thePlaylist);
        AddFolderFiles(folder);
        done += Count(thePlaylist);
        if (Count(thePlaylist) == 0) {
            break;
        }
    }
    Clear(thePlaylist);
    return done;
}

void FillPlaylist(const std::string& folder) {
    Clear(thePlaylist);
    AddFolderFiles(folder);
    EmptyList();
    RefillList();
}

void LoadsAndStops(int loads) {
    for (int i = 0; i < loads; ++i) {
        LoadRow(i % std::max(1, Count(thePlaylist)));
        Sleep(20);
        if (i % 2 == 0) {
            StopPlayback();
        }
    }
    StopAndReset();
}

void SavesAndReads(const fs::path& folder, int saves) {
    const std::string pls = (folder / "list.pls").string();
    const std::string m3u = (folder / "list.m3u").string();
    std::string path;
    SetDialogHook([&path](const DialogRequest&) { return DialogAnswer{IDYES, {path}, 0}; });
    for (int i = 0; i < saves; ++i) {
        path = pls;
        SavePlaylist();
        if (i % 2 == 1) {
            std::string lines;
            for (const PlaylistEntry& entry : thePlaylist.entries) {
                lines += entry.file + "\n";
            }
            std::ofstream(m3u, std::ios::binary) << lines;
            path = m3u;
        }
        OpenPlaylist();
    }
    StopAndReset();
    SetDialogHook({});
}

void PrintRow(const char* name, const std::vector<Usage>& rows, long Usage::*field) {
    std::printf("  %-24s", name);
    for (const Usage& row : rows) {
        std::printf(" %12ld", row.*field);
    }
    std::printf(" %+10ld\n", rows.back().*field - rows[1].*field);
}

}  // namespace

int main(int argc, char** argv) {
    UseHeadlessDefaults();
    QApplication app(argc, argv);
    // Qt's pool threads (which Qt starts for its own work) end after 30 s idle and come back on
    // the next use; kept for good, they are counted the same at every measurement.
    QThreadPool::globalInstance()->setExpiryTimeout(-1);
    const int probes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    const int loads = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1000;
    const int saves = argc > 3 ? std::max(1, std::atoi(argv[3])) : 200;

    const fs::path work =
        fs::temp_directory_path() / ("zolva_long_run_" + std::to_string(getpid()));
    const fs::path songs = work / "songs";
    const int files = MakeFolder(songs);
    const std::string folder = songs.string() + "/";
    const std::string probeFile = folder + "wav_22k_mono.wav";

    AudioEngine::SetModule(LoadLibrary(ENGINE_LIBRARY_PATH));
    if (AudioEngine::Module() == nullptr || !AudioEngine::Init(44100, nullptr)) {
        std::fprintf(stderr, "the engine did not start\n");
        return 1;
    }
    const Usage start = Measure(probeFile);
    const WindowHandle mainWindow = CreateWindowEx(0, WindowClass::Popup, "Zolva Player", WS_POPUP,
                                                   0, 0, 240, 180, nullptr, Number(WindowId::Main));
    const WindowHandle playlistWindow =
        CreateWindowEx(0, WindowClass::Popup, "", WS_POPUP, 240, 16, 180, 164, nullptr,
                       Number(WindowId::Playlist));
    CreateWindowEx(0, WindowClass::ListBox, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, 0, 160, 150,
                   playlistWindow, Number(ControlId::PlaylistList));
    // Playback reaches the list through the skin's calls, as in the player.
    skinWindows.main = mainWindow;
    skinWindows.playlist = playlistWindow;
    InstallSkinHooks();
    ShowWindow(mainWindow, SW_SHOWNA);
    ShowWindow(playlistWindow, SW_SHOWNA);

    // One small round of each phase, so that what is made once for good is in the baseline.
    Probes(folder, files);
    FillPlaylist(folder);
    LoadsAndStops(files);
    SavesAndReads(work, 4);
    const Usage baseline = Measure(probeFile);

    std::vector<Usage> rows = {start, baseline};
    std::vector<std::pair<const char*, double>> times;
    Clock::time_point began = Clock::now();
    const int probed = Probes(folder, probes);
    times.emplace_back("probes", SecondsSince(began));
    rows.push_back(Measure(probeFile));

    FillPlaylist(folder);
    began = Clock::now();
    LoadsAndStops(loads);
    times.emplace_back("loads and stops", SecondsSince(began));
    rows.push_back(Measure(probeFile));

    began = Clock::now();
    SavesAndReads(work, saves);
    times.emplace_back("saves and reads", SecondsSince(began));
    Clear(thePlaylist);
    EmptyList();
    rows.push_back(Measure(probeFile));

    std::printf("long run over %d files: %d probes, %d loads and stops, %d saves and reads\n",
                files, probed, loads, saves);
    for (const auto& [name, seconds] : times) {
        std::printf("  %-24s %8.1f s\n", name, seconds);
    }
    std::printf("  %-24s %12s %12s %12s %12s %12s %10s\n", "", "start", "baseline", "probes",
                "loads", "saves", "growth");
    PrintRow("open descriptors", rows, &Usage::descriptors);
    PrintRow("engine channels", rows, &Usage::channels);
    PrintRow("threads", rows, &Usage::threads);
    PrintRow("resident memory (KiB)", rows, &Usage::residentKiB);
    PrintRow("heap in use (KiB)", rows, &Usage::heapKiB);

    const Usage& end = rows.back();
    const bool counted = end.descriptors == baseline.descriptors &&
                         end.channels == baseline.channels && end.threads == baseline.threads;
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer holds freed memory back to catch late uses: memory is judged by its leak
    // check at exit instead.
    const bool kept = counted;
    std::printf(
        "%s: descriptors, channels and threads as at the baseline (memory not judged "
        "under AddressSanitizer)\n",
        kept ? "kept" : "NOT KEPT");
#else
    const bool kept = counted && end.heapKiB - baseline.heapKiB <= kHeapAllowanceKiB &&
                      end.residentKiB - baseline.residentKiB <= kResidentAllowanceKiB;
    std::printf(
        "%s: descriptors, channels and threads as at the baseline; heap growth within "
        "%ld KiB, resident within %ld KiB\n",
        kept ? "kept" : "NOT KEPT", kHeapAllowanceKiB, kResidentAllowanceKiB);
#endif

    DestroyWindow(playlistWindow);
    DestroyWindow(mainWindow);
    AudioEngine::Free();
    FreeLibrary(AudioEngine::Module());
    AudioEngine::SetModule(nullptr);
    fs::remove_all(work);
    return kept ? 0 : 1;
}
