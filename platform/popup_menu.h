#pragma once
// Popup menus: items with ids and separators, opened modally at a screen point, owned by one of
// our windows.

#include <string>
#include <string_view>
#include <vector>

#include "platform/window.h"

struct MenuRecord;
using MenuHandle = MenuRecord*;

constexpr unsigned MF_STRING = 0x0000;
constexpr unsigned MF_SEPARATOR = 0x0800;

// TrackPopupMenu flags.
constexpr unsigned TPM_LEFTALIGN = 0x0000;    // the point is the menu's top-left corner
constexpr unsigned TPM_RIGHTBUTTON = 0x0002;  // items may be chosen with either button
constexpr unsigned TPM_RETURNCMD = 0x0100;    // return the chosen id instead of posting it

struct MenuItem {
    unsigned flags = MF_STRING;  // MF_STRING or MF_SEPARATOR
    int id = 0;                  // 0 for a separator
    std::string text;            // shown as written
};

MenuHandle CreatePopupMenu();

// Appends an item (MF_STRING, id, text) or a separator (MF_SEPARATOR).
bool AppendMenu(MenuHandle menu, unsigned flags, int id, std::string_view text);

std::vector<MenuItem> GetMenuItems(MenuHandle menu);

// Opens the menu with its top-left corner at the screen point and waits for the user. Without
// TPM_RETURNCMD the choice is posted to the owner as WM_COMMAND(MakeWParam(id, 0), 0) and the
// result is nonzero when an item was chosen; with it, the chosen id (0 for none) is returned and
// nothing is posted. The dialog hook (dialog_hook.h) answers in place of the user.
int TrackPopupMenu(MenuHandle menu, unsigned flags, int x, int y, WindowHandle owner);

bool DestroyMenu(MenuHandle menu);
