/*
 * Maps the event of a tick to a command and runs it, and builds and opens the popup menus that
 * produce some of those events. Two constant tables pair control ids and menu ids with plain
 * functions; Dispatch picks at most one command from them, runs it, and then lets waiting drops
 * and media control requests run theirs. The id given to a menu item in BuildMenu is the one
 * looked up when the choice returns as an event. BuildMenus has to run before a menu is opened, as
 * the handles in playerMenus are null until then.
 */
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

// The tray menu offers this, and the main window may be hidden or minimized then, so it is
// restored before the info window is toggled.
void AboutPlayer() {
    SetNormalState(skinWindows.main);
    ToggleInfo();
}

// Several ids may share a command, as both loop halves do. Random here switches the random mode,
// while the menu item of that name runs RandomSong.
constexpr ControlCommand kControlCommands[] = {
    {ControlId::Previous, PreviousSong},     {ControlId::Next, NextSong},
    {ControlId::Stop, StopPlayback},         {ControlId::Open, AddSongs},
    {ControlId::PlaylistTab, ShowPlaylist},  {ControlId::InfoButton, ToggleInfo},
    {ControlId::Random, ToggleRandom},       {ControlId::Mute, ToggleMute},
    {ControlId::LoopLeft, ToggleLoop},       {ControlId::LoopRight, ToggleLoop},
    {ControlId::BalanceReset, ResetBalance}, {ControlId::Minimize, MinimizePlayer},
    {ControlId::Tray, HideToTray},           {ControlId::Close, ShutdownPlayback},
    {ControlId::PlayPause, PlayPause},       {ControlId::InfoTab, ToggleInfo},
    {ControlId::Mascot, OpenMakerPage},      {ControlId::HidePlaylistTab, HidePlaylist},
};

// Serves both popup menus. An item added to a menu below needs a row here too, or choosing it does
// nothing.
constexpr MenuCommand kMenuCommands[] = {
    {MenuItemId::About, AboutPlayer},         {MenuItemId::PlayPause, PlayPause},
    {MenuItemId::Restart, RestartPlayback},   {MenuItemId::Stop, StopPlayback},
    {MenuItemId::Previous, PreviousSong},     {MenuItemId::Next, NextSong},
    {MenuItemId::Random, RandomSong},         {MenuItemId::Exit, ShutdownPlayback},
    {MenuItemId::AddSongs, AddSongs},         {MenuItemId::DeleteSong, DeleteSong},
    {MenuItemId::AddFolder, AddFolder},       {MenuItemId::ClearPlaylist, ClearPlaylist},
    {MenuItemId::SavePlaylist, SavePlaylist}, {MenuItemId::OpenPlaylist, OpenPlaylist},
};

// The text is a view, so it must refer to storage that outlives the table; the string literals
// below do.
struct MenuLine {
    MenuItemId id;
    std::string_view text;
};

constexpr MenuLine kPlaylistMenu[] = {
    {MenuItemId::AddSongs, "Add Songs"},
    {MenuItemId::DeleteSong, "Delete Song"},
    {MenuItemId::Separator, ""},
    {MenuItemId::AddFolder, "Add Folder"},
    {MenuItemId::Separator, ""},
    {MenuItemId::ClearPlaylist, "Clear PlayList"},
    {MenuItemId::Separator, ""},
    {MenuItemId::SavePlaylist, "Save Playlist..."},
    {MenuItemId::OpenPlaylist, "Open Playlist..."},
};

constexpr MenuLine kTrayMenu[] = {
    {MenuItemId::About, "About Zolva Player..."},
    {MenuItemId::Separator, ""},
    {MenuItemId::PlayPause, "Play / Pause"},
    {MenuItemId::Restart, "Restart"},
    {MenuItemId::Stop, "Stop"},
    {MenuItemId::Separator, ""},
    {MenuItemId::Previous, "Previous song"},
    {MenuItemId::Next, "Next song"},
    {MenuItemId::Random, "Random song"},
    {MenuItemId::Separator, ""},
    {MenuItemId::Exit, "Exit"},
};

// Taking the array by reference lets N follow from the table, so lines can be added without
// changing a count.
template <std::size_t N>
MenuHandle BuildMenu(const MenuLine (&lines)[N]) {
    MenuHandle menu = CreatePopupMenu();
    for (const MenuLine& line : lines) {
        // A separator ignores its text, and its id has no row in kMenuCommands.
        AppendMenu(menu, line.id == MenuItemId::Separator ? MF_SEPARATOR : MF_STRING,
                   Number(line.id), line.text);
    }
    return menu;
}

void OpenAddress(std::string_view address) {
    ShellExecute(skinWindows.main, "open", address, "", "", SW_SHOWNORMAL);
}

}  // namespace

Command ControlCommandFor(ControlId controlId) {
    for (const ControlCommand& entry : kControlCommands) {
        if (entry.controlId == controlId) {
            return entry.command;
        }
    }
    // Faders and the OnTop button end here: other steps of the tick handle them, so they have no
    // row.
    return nullptr;
}

Command MenuCommandFor(MenuItemId menuItemId) {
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
            // Other notification codes of a control leave command null, so they run nothing.
            if (event.code == 0) {
                command = ControlCommandFor(static_cast<ControlId>(event.id));
            }
            break;
        case EventKind::Menu:
            command = MenuCommandFor(static_cast<MenuItemId>(event.id));
            break;
        case EventKind::Tray:
            if (event.code == 0) {
                SetNormalState(skinWindows.main);
            } else if (event.code == 1) {
                // This just opens the menu; the item chosen arrives as a Menu event of its own.
                OpenPopupMenu(playerMenus.tray, GetCursorPos());
            }
            break;
        case EventKind::Window:
            // The event's window is not looked at, so closing any of the windows shuts the player
            // down.
            if (event.windowEvent == WindowEventKind::Close) {
                command = ShutdownPlayback;
            }
            break;
        case EventKind::None:
        case EventKind::Message:
            break;
    }
    // The command runs after the switch, and the two calls below follow whether or not there was
    // one.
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
    // Without the foreground window as its owner, a popup menu opened from the tray would stay
    // open when the user clicks elsewhere.
    SetForegroundWindow(skinWindows.main);
    // A cursor at (200, 150) puts the menu's corner at (199, 149). TPM_RIGHTBUTTON lets either
    // mouse button choose an item.
    TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x - 1, cursor.y - 1,
                   skinWindows.main);
}

// Takes no arguments so that it fits the Command type and can stand in the control table.
void OpenMakerPage() {
    OpenAddress(kMakerPageLink);
}

void OpenMakerHome() {
    OpenAddress(kMakerHomeLink);
}
