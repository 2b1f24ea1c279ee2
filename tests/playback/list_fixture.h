#pragma once
// A headless playlist window for command tests: a main window, the list box, the real engine,
// the skin calls and the message boxes and dialogs answered by the test.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/dialog_hook.h"
#include "platform/list_box.h"
#include "platform/window.h"
#include "playback/player_state.h"
#include "playback/skin_hooks.h"
#include "playback/transport.h"
#include "playlist/playlist.h"
#include "skin/install_skin_hooks.h"
#include "skin/list_window.h"
#include "skin/playlist_window.h"
#include "skin/windows.h"
#include "test_engine.h"

struct Recorded {
    std::vector<std::string> titles;
    std::vector<int> pictures;
    int knobDraws = 0;  // LoadRow puts the knob at 0 each time it runs
    std::vector<bool> loops;
    std::vector<DialogRequest> dialogs;
};

class ListFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        LoadTestEngine();
        ASSERT_NE(AudioEngine::Module(), nullptr);
        playerState = PlayerState{};
        Clear(thePlaylist);
        seen = std::make_shared<Recorded>();
        auto record = seen;
        mainWindow = CreateWindowEx(0, WindowClass::Popup, "Zolva Player", WS_POPUP, 0, 0, 240, 180,
                                    nullptr, 0);
        list = CreateWindowEx(0, WindowClass::ListBox, "", WS_CHILD | WS_VISIBLE | LBS_NOTIFY, 0, 0,
                              160, 140, mainWindow, Number(ControlId::PlaylistList));
        // The skin's own calls reach the list; the drawing ones are recorded instead.
        skinWindows.main = mainWindow;
        InstallSkinHooks();
        skinHooks.showTitle = [record](const std::string& text, const std::string& second) {
            record->titles.push_back(text + "|" + second);
        };
        skinHooks.showPlayPausePicture = [record](int p) { record->pictures.push_back(p); };
        skinHooks.drawPositionKnob = [record](int) { ++record->knobDraws; };
        skinHooks.showLoopButtons = [record](bool on) { record->loops.push_back(on); };
        Answer({});
    }

    void TearDown() override {
        AudioEngine::BASS_ChannelStop(playerState.channel);
        AudioEngine::BASS_StreamFree(playerState.channel);
        SetDialogHook({});
        DestroyWindow(mainWindow);
        skinHooks = SkinHooks{};
        skinWindows = SkinWindows{};
        Clear(thePlaylist);
        playerState = PlayerState{};
    }

    // Back to a stopped player with an empty list, for one more case of a table.
    void Reset() {
        AudioEngine::BASS_ChannelStop(playerState.channel);
        AudioEngine::BASS_StreamFree(playerState.channel);
        playerState = PlayerState{};
        Clear(thePlaylist);
        ListBox_ResetContent(list);
        *seen = Recorded{};
    }

    // Every dialog and message box gets this answer, and is recorded.
    void Answer(DialogAnswer answer) {
        auto record = seen;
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

    std::shared_ptr<Recorded> seen;
    WindowHandle mainWindow = nullptr;
    WindowHandle list = nullptr;
};
