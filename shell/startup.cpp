#include "shell/startup.h"

#include "platform/application.h"
#include "platform/display_check.h"
#include "platform/message_box.h"
#include "platform/mouse.h"
#include "platform/popup_menu.h"
#include "platform/quit_signals.h"
#include "platform/tray_icon.h"
#include "platform/window_animation.h"
#include "playback/engine_file.h"
#include "playback/transport.h"
#include "playlist/playlist.h"
#include "shell/dropped_files.h"
#include "shell/main_loop.h"
#include "shell/media_controls_binding.h"
#include "shell/menus.h"
#include "shell/open_playlist.h"
#include "shell/playlist_edits.h"
#include "shell/poll_event.h"
#include "shell/window_arrangement.h"
#include "skin/build_windows.h"
#include "skin/control_descriptions.h"
#include "skin/image_catalogue.h"
#include "skin/info_window.h"
#include "skin/list_window.h"
#include "skin/main_window.h"
#include "skin/windows.h"

namespace {

void RemoveTrayIcon() {
    NotifyIconData icon;
    icon.window = skinWindows.main;
    icon.id = Number(ControlId::TrayIcon);
    Shell_NotifyIcon(NIM_DELETE, icon);
}

// Every window, image and menu still held, then the platform itself.
void ReleaseEverything() {
    for (WindowHandle* window : {&skinWindows.info, &skinWindows.playlist, &skinWindows.main}) {
        if (*window != nullptr) {
            DestroyWindow(*window);
            *window = nullptr;
        }
    }
    skinWindows = SkinWindows{};
    for (MenuHandle* menu : {&playerMenus.playlist, &playerMenus.tray}) {
        if (*menu != nullptr) {
            DestroyMenu(*menu);
            *menu = nullptr;
        }
    }
    ReleaseAllSkinImages();
    StopPlatform();
}

// The engine file could not be created: say so over the program's front window, then end.
void FailureStop() {
    const WindowHandle front =
        GetForegroundWindow() != nullptr ? GetForegroundWindow() : skinWindows.main;
    MessageBox(front, kEngineFailureText, nullptr, MB_OK);
    RemoveTrayIcon();
    UnloadEngine();
    ReleaseEverything();
}

}  // namespace

bool StartPlayer(int& argc, char** argv, TickState& tick) {
    StartPlatform(argc, argv);  // 1
    // The process-wide records start afresh (tests start the player more than once).
    tick = TickState{};
    // 2: the maker's addresses are constants (skin/maker_site.h).
    Clear(thePlaylist);  // 3
    ResetPlayerState();  // 4: stopped, volume 70, balance 100, the position following playback
    // 5: the ExtensionList is a constant (playlist/extension_list.h).
    ResetArrangement();  // 6 and 16: both panels in, on top off
    MakeSkinImage(ImageId::InfoTab, Picture::InfoTabNormal);  // 7
    tick.handCursor = LoadCursor(IDC_HAND);                   // 8
    BuildMenus();                                             // 9
    BuildWindows();                                           // 10, 11
    InstallEventProcedure(skinWindows.main, tick.events);
    InstallEventProcedure(skinWindows.playlist, tick.events);
    SetQuitSignalWindow(skinWindows.main);
    if (!ExtractEngine(skinWindows.main)) {  // 12
        FailureStop();
        return false;
    }
    LoadDefaultPlaylist();  // 13
    RefreshList();
    PlayRow(0);             // 14, selected as any row a command starts
    BuildInfoWindow(0, 0);  // 15
    InstallEventProcedure(skinWindows.info, tick.events);
    // The keyboard and assistive technology reach the controls once all three windows are built.
    DescribeControls([] { return Arrangement().onTop; });
    AcceptDroppedFiles();
    // Last, so that the desktop sees a player that is up; never waits for a bus that is absent.
    OpenMediaControls();
    return true;
}

void ShutdownPlayer() {
    CloseMediaControls();                 // the desktop stops offering a player that is going
    HidePlaylist();                       // 1
    ToggleInfo();                         // 2: with exitRequested set it only slides in
    ReleaseEngine();                      // 3: finds nothing loaded any more
    RemoveTrayIcon();                     // 4
    DestroyWindow(skinWindows.playlist);  // 5
    skinWindows.playlist = nullptr;
    AnimateWindow(skinWindows.main, 200, AW_HIDE | AW_VER_NEGATIVE);  // 6
    DestroyWindow(skinWindows.main);                                  // 7
    skinWindows.main = nullptr;
    ReleaseEverything();  // 8
}

int RunPlayer(int argc, char** argv) {
    // With no desktop to show the windows on, one line says so, rather than Qt's abort.
    if (!CheckDisplay()) {
        return 1;
    }
    TickState tick;
    if (StartPlayer(argc, argv, tick)) {
        RunMainLoop(tick);  // 17
        ShutdownPlayer();
    }
    return 0;  // 9
}
