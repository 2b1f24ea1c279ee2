#pragma once
// Tests answer every message box, file and folder dialog and popup menu, and see every web
// address opened, through one hook; while it is set no real dialog, menu or browser appears.

#include <functional>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/popup_menu.h"
#include "platform/window.h"

enum class DialogKind { MessageBox, OpenFile, SaveFile, Folder, PopupMenu, OpenAddress };

struct DialogRequest {
    DialogKind kind = DialogKind::MessageBox;
    WindowHandle owner = nullptr;
    std::string title;            // caption (the default one when none was given); dialog title
    std::string text;             // message box text; the web address for OpenAddress
    unsigned flags = 0;           // MB_*, OFN_*, BIF_* or TPM_* as given
    std::string filter;           // file dialogs, as given
    int filterIndex = 0;          // file dialogs
    std::string fileName;         // file dialogs: the proposed name
    std::vector<MenuItem> items;  // popup menus
    Point at;                     // popup menus: where it opens
};

struct DialogAnswer {
    int button = 0;                  // message boxes: IDOK, IDYES, IDNO
    std::vector<std::string> paths;  // file dialogs: the chosen files; folder: one path or none
    int menuItem = 0;                // popup menus: the chosen id, 0 for none
};

using DialogHook = std::function<DialogAnswer(const DialogRequest&)>;

// Installs the hook; an empty function brings the real dialogs back.
void SetDialogHook(DialogHook hook);
