#include "shell/dispatch.h"

#include <string_view>

#include "platform/mouse.h"
#include "platform/shell_execute.h"
#include "playback/navigation.h"
#include "playback/transport.h"
#include "playback/volume.h"
#include "shell/add_songs.h"
#include "shell/dropped_files.h"
#include "shell/media_controls_binding.h"
#include "shell/open_playlist.h"
#include "shell/playlist_edits.h"
#include "shell/save_playlist.h"
#include "shell/window_arrangement.h"
#include "skin/maker_site.h"
#include "skin/windows.h"

namespace {

void AboutPlayer() {
    SetNormalState(skinWindows.main);
    ToggleInfo();
}

constexpr ControlCommand kControlCommands[] = {
    {4, PreviousSong},   {5, NextSong},          {6, StopPlayback},  {7, AddSongs},
    {12, ShowPlaylist},  {13, ToggleInfo},       {14, ToggleRandom}, {15, ToggleMute},
    {16, ToggleLoop},    {17, ToggleLoop},       {18, ResetBalance}, {20, MinimizePlayer},
    {21, HideToTray},    {22, ShutdownPlayback}, {44, PlayPause},    {61, ToggleInfo},
    {76, OpenMakerPage}, {78, HidePlaylist},
};

constexpr MenuCommand kMenuCommands[] = {
    {27, AboutPlayer},  {28, PlayPause},    {29, RestartPlayback}, {30, StopPlayback},
    {31, PreviousSong}, {32, NextSong},     {33, RandomSong},      {34, ShutdownPlayback},
    {36, AddSongs},     {37, DeleteSong},   {38, AddFolder},       {39, ClearPlaylist},
    {40, SavePlaylist}, {41, OpenPlaylist},
};

struct MenuLine {
    int id;  // 0: a separator
    std::string_view text;
};

constexpr MenuLine kPlaylistMenu[] = {
    {36, "Add Songs"},
    {37, "Delete Song"},
    {0, ""},
    {38, "Add Folder"},
    {0, ""},
    {39, "Clear PlayList"},
    {0, ""},
    {40, "Save Playlist..."},
    {41, "Open Playlist..."},
};

constexpr MenuLine kTrayMenu[] = {
    {27, "About Zolva Player..."},
    {0, ""},
    {28, "Play / Pause"},
    {29, "Restart"},
    {30, "Stop"},
    {0, ""},
    {31, "Previous song"},
    {32, "Next song"},
    {33, "Random song"},
    {0, ""},
    {34, "Exit"},
};

template <std::size_t N>
MenuHandle BuildMenu(const MenuLine (&lines)[N]) {
    MenuHandle menu = CreatePopupMenu();
    for (const MenuLine& line : lines) {
        AppendMenu(menu, line.id == 0 ? MF_SEPARATOR : MF_STRING, line.id, line.text);
    }
    return menu;
}

void OpenAddress(std::string_view address) {
    ShellExecute(skinWindows.main, "open", address, "", "", SW_SHOWNORMAL);
}

}  // namespace

Command ControlCommandFor(int controlId) {
    for (const ControlCommand& entry : kControlCommands) {
        if (entry.controlId == controlId) {
            return entry.command;
        }
    }
    return nullptr;
}

Command MenuCommandFor(int menuItemId) {
    for (const MenuCommand& entry : kMenuCommands) {
        if (entry.menuItemId == menuItemId) {
            return entry.command;
        }
    }
    return nullptr;
}

void Dispatch(const TickEvent& event) {
    Command command = nullptr;
    switch (event.kind) {
        case EventKind::Control:
            if (event.code == 0) {
                command = ControlCommandFor(event.id);
            }
            break;
        case EventKind::Menu:
            command = MenuCommandFor(event.id);
            break;
        case EventKind::Tray:
            if (event.code == 0) {
                SetNormalState(skinWindows.main);
            } else if (event.code == 1) {
                OpenPopupMenu(playerMenus.tray, GetCursorPos());
            }
            break;
        case EventKind::Window:
            if (event.windowEvent == WindowEventKind::Close) {
                command = ShutdownPlayback;
            }
            break;
        case EventKind::None:
        case EventKind::Message:
            break;
    }
    if (command != nullptr) {
        command();
    }
    // Dropped files and the desktop's media controls are dispatched here too, so that their
    // commands run as a click's do, never inside another step.
    DispatchDroppedFiles();
    DispatchMediaControls();
}

void BuildMenus() {
    playerMenus.playlist = BuildMenu(kPlaylistMenu);
    playerMenus.tray = BuildMenu(kTrayMenu);
}

void OpenPopupMenu(MenuHandle menu, Point cursor) {
    SetForegroundWindow(skinWindows.main);
    TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x - 1, cursor.y - 1,
                   skinWindows.main);
}

void OpenMakerPage() {
    OpenAddress(kMakerPageLink);
}

void OpenMakerHome() {
    OpenAddress(kMakerHomeLink);
}
