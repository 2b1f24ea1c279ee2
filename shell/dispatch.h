#pragma once
// The dispatch of a tick's event to its command: one table for control events (left clicks
// only), one for menu items, the tray's kinds and the close request of any of the three windows.

#include "names/ids.h"
#include "platform/popup_menu.h"
#include "shell/poll_event.h"

using Command = void (*)();

struct ControlCommand {
    ControlId controlId;
    Command command;
};
struct MenuCommand {
    MenuItemId menuItemId;
    Command command;
};

// The command of a ControlId or MenuItemId; nullptr when the table has none.
Command ControlCommandFor(ControlId controlId);
Command MenuCommandFor(MenuItemId menuItemId);

// Runs the event's command, then a waiting drop of files (shell/dropped_files.h) and a waiting
// request of the desktop's media controls (shell/media_controls_binding.h).
void Dispatch(const TickEvent& event);

// The two popup menus, built at start-up.
struct PlayerMenus {
    MenuHandle playlist = nullptr;  // popup menu 35
    MenuHandle tray = nullptr;      // popup menu 26
};
inline PlayerMenus playerMenus;

// Builds PlaylistMenu, then TrayMenu, with their items and separators.
void BuildMenus();

// Opens a popup menu one pixel up and to the left of the cursor, owned by the MainWindow, which
// is first brought to the foreground; the choice comes back as a menu event.
void OpenPopupMenu(MenuHandle menu, Point cursor);

// The maker's page (the mascot) and home page (a double click on the banner).
void OpenMakerPage();
void OpenMakerHome();
