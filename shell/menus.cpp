/*
 * Builds two popup menus once from constant tables, where row order is the order on screen, and
 * opens either one beside the cursor with the main window as owner.
 */
#include "shell/menus.h"

#include <string_view>

#include "names/ids.h"
#include "platform/mouse.h"
#include "skin/windows.h"

namespace {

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

// N is deduced from the array, so a table can grow with no count to keep in step: kPlaylistMenu
// gives nine items, three of them separators.
template <std::size_t N>
MenuHandle BuildMenu(const MenuLine (&lines)[N]) {
    MenuHandle menu = CreatePopupMenu();
    for (const MenuLine& line : lines) {
        // The id decides what is a separator, not the empty text.
        AppendMenu(menu, line.id == MenuItemId::Separator ? MF_SEPARATOR : MF_STRING,
                   Number(line.id), line.text);
    }
    return menu;
}

}  // namespace

void BuildMenus() {
    playerMenus.playlist = BuildMenu(kPlaylistMenu);
    playerMenus.tray = BuildMenu(kTrayMenu);
}

void OpenPopupMenu(MenuHandle menu, Point cursor) {
    // By the Win32 rules for popup menus the owner must be in the foreground first, or a click
    // elsewhere would not close the menu.
    SetForegroundWindow(skinWindows.main);
    TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x - 1, cursor.y - 1,
                   skinWindows.main);
}
