#pragma once
// The two popup menus: the playlist's and the tray icon's, built at start-up from their tables.

#include "platform/geometry.h"
#include "platform/popup_menu.h"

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
