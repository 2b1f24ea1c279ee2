#pragma once
// A headless stage for the tests of playback and of the shell's commands: the real engine written
// out and loaded, a main window with the list box, the meter bars and the time digits drawn by the
// skin's own calls, the other skin calls recorded, and dialogs and message boxes answered by the
// test.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <embedded/engine_library.h>

#include "platform/dialog_hook.h"
#include "platform/list_box.h"
#include "platform/picture_control.h"
#include "platform/system.h"
#include "platform/window.h"
#include "playback/audio_engine.h"
#include "playback/engine_file.h"
#include "playback/file_probe.h"
#include "playback/level_meter.h"
#include "playback/player_state_writer.h"
#include "playback/skin_hooks.h"
#include "playback/transport.h"
#include "playlist/playlist.h"
#include "skin/image_catalogue.h"
#include "skin/install_skin_hooks.h"
#include "skin/list_window.h"
#include "skin/meter_bars.h"
#include "skin/playlist_window.h"
#include "skin/windows.h"

inline std::string Fixture(const std::string& name) {
    return FIXTURES_DIR "/" + name;
}

// Asks `done` every 10 ms until it says yes or `seconds` of real time have gone by, so that a
// slow machine waits longer instead of failing; its last answer.
template <typename Done>
bool PollUntil(Done done, double seconds = 5.0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return done();
        }
        Sleep(10);
    }
    return true;
}

// The files and the titles of the playlist's entries, in its order.
inline std::vector<std::string> Files() {
    std::vector<std::string> files;
    for (const PlaylistEntry& entry : thePlaylist.entries) {
        files.push_back(entry.file);
    }
    return files;
}
inline std::vector<std::string> Titles() {
    std::vector<std::string> titles;
    for (const PlaylistEntry& entry : thePlaylist.entries) {
        titles.push_back(entry.title);
    }
    return titles;
}

// The most bytes of 16-bit stereo at `rate` that can be heard in `elapsed`: real time, plus one
// output buffer (1,024 frames) that the position may read ahead.
inline std::int64_t MostBytesHeardIn(std::chrono::steady_clock::duration elapsed, int rate) {
    const double seconds = std::chrono::duration<double>(elapsed).count();
    return (static_cast<std::int64_t>(seconds * rate) + 1024) * 4;
}

// The empty meter: 99 by 11, grid lines on every even row and every even column.
inline Bitmap EmptyMeterImage() {
    Bitmap image{99, 11, std::vector<Pixel>(99 * 11, Rgb(0, 73, 107))};
    for (int y = 0; y < 11; ++y) {
        for (int x = 0; x < 99; ++x) {
            if (y % 2 == 0 || x % 2 == 0) {
                image.pixels[static_cast<size_t>(y * 99 + x)] = Rgb(20, 93, 127);
            }
        }
    }
    return image;
}

struct SkinCalls {
    std::vector<std::string> titles;
    std::vector<PlayState> states;  // what the Play/Pause button was told to show
    std::vector<int> knobs;         // the position knob's percents: LoadRow puts it at 0 each time
    std::vector<bool> loops;
    std::vector<DialogRequest> dialogs;
};

class PlayerFixture : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        const std::string folder = (std::filesystem::path(::testing::TempDir()) /
                                    ("zolva_player_engine_" + std::to_string(getpid())))
                                       .string() +
                                   "/";
        std::filesystem::remove_all(folder);
        ASSERT_TRUE(ExtractEngineInto(engine_library(), folder, nullptr));
    }
    static void TearDownTestSuite() {
        AudioEngine::Free();
        UnloadEngine();
    }

    void SetUp() override {
        ASSERT_NE(AudioEngine::Module(), nullptr);
        ResetPlayerState();
        Clear(thePlaylist);
        mainWindow = CreateWindowEx(0, WindowClass::Popup, "Zolva Player", WS_POPUP, 0, 0, 240, 180,
                                    nullptr, 0);
        list = CreateWindowEx(0, WindowClass::ListBox, "", WS_CHILD | WS_VISIBLE | LBS_NOTIFY, 0, 0,
                              160, 140, mainWindow, Number(ControlId::PlaylistList));
        leftMeter = CreateWindowEx(0, WindowClass::Static, "", WS_CHILD | WS_VISIBLE, 0, 0, 99, 11,
                                   mainWindow, Number(ControlId::LeftMeter));
        rightMeter = CreateWindowEx(0, WindowClass::Static, "", WS_CHILD | WS_VISIBLE, 100, 0, 99,
                                    11, mainWindow, Number(ControlId::RightMeter));
        for (int i = 0; i < 7; ++i) {
            digits[i] = CreateWindowEx(0, WindowClass::Static, "", WS_CHILD | WS_VISIBLE, i * 18,
                                       20, 18, 24, mainWindow, Number(TimeDigit(i)));
        }
        for (char c : std::string(" 0123456789:.")) {
            MakeTimeDigitImage(c);
        }
        SetSkinImage(ImageId::MeterGrid, std::make_shared<Bitmap>(EmptyMeterImage()));
        // The skin's own calls draw the list, the digits and the meter; the others are recorded.
        skinWindows.main = mainWindow;
        InstallSkinHooks();
        calls = std::make_shared<SkinCalls>();
        auto record = calls;
        skinHooks.showTitle = [record](const std::string& text, const std::string& second) {
            record->titles.push_back(text + "|" + second);
        };
        skinHooks.showPlayState = [record](PlayState state) { record->states.push_back(state); };
        skinHooks.showPositionPercent = [record](int p) { record->knobs.push_back(p); };
        skinHooks.showLoop = [record](bool on) { record->loops.push_back(on); };
        Answer({});
    }

    void TearDown() override {
        StopAndFreeChannel();
        SetDialogHook({});
        DestroyWindow(mainWindow);
        skinHooks = SkinHooks{};
        skinWindows = SkinWindows{};
        ReleaseAllSkinImages();
        Clear(thePlaylist);
        ResetPlayerState();
    }

    static void StopAndFreeChannel() {
        AudioEngine::Stop(playerState.channel);
        AudioEngine::FreeChannel(playerState.channel);
    }

    // Back to a stopped player with an empty list, for one more case of a table.
    void Reset() {
        StopAndFreeChannel();
        ResetPlayerState();
        Clear(thePlaylist);
        ListBox_ResetContent(list);
        *calls = SkinCalls{};
    }

    // Every dialog and message box gets this answer, and is recorded.
    void Answer(DialogAnswer answer) {
        auto record = calls;
        SetDialogHook([record, answer](const DialogRequest& request) {
            record->dialogs.push_back(request);
            return answer;
        });
    }

    // Entries (without probing) named after the fixtures, and the list filled from them.
    void Fill(int count) {
        for (int i = 0; i < count; ++i) {
            ToLast(thePlaylist);
            Insert(thePlaylist) = {Fixture(i % 2 == 0 ? "wav_22k_mono.wav" : "song.mod"),
                                   "Song " + std::to_string(i), "0:01"};
        }
        EmptyList();
        RefillList();
    }

    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (int i = 0; i < ListBox_GetCount(list); ++i) {
            rows.push_back(ListBox_GetText(list, i));
        }
        return rows;
    }

    // Entries made through the engine, and the list refilled from them.
    void Fill(const std::vector<std::string>& paths) {
        for (const std::string& path : paths) {
            ToLast(thePlaylist);
            Insert(thePlaylist);
            MakeEntry(path, {});
        }
        EmptyList();
        RefillList();
    }

    std::string DigitsShown() const {
        std::string text;
        for (WindowHandle digit : digits) {
            const BitmapHandle shown = Static_GetImage(digit);
            char found = '?';
            for (char c : std::string(" 0123456789:.")) {
                if (shown != nullptr && shown == LookupSkinImage(TimeDigitImage(c))) {
                    found = c;
                }
            }
            text.push_back(found);
        }
        return text;
    }

    std::shared_ptr<SkinCalls> calls;
    WindowHandle mainWindow = nullptr;
    WindowHandle list = nullptr;
    WindowHandle leftMeter = nullptr;
    WindowHandle rightMeter = nullptr;
    WindowHandle digits[7] = {};
};
