#pragma once
// The folder dialog. Modal.

#include <string>

#include "platform/window.h"

constexpr unsigned BIF_RETURNONLYFSDIRS = 0x0001;
constexpr unsigned BIF_NEWDIALOGSTYLE = 0x0040;

struct BrowseInfo {
    WindowHandle owner = nullptr;
    std::string title;
    unsigned flags = 0;
};

// The chosen folder's full path without a trailing "/" (except the root "/"); empty when
// cancelled. The dialog hook (dialog_hook.h) answers in place of the user.
std::string SHBrowseForFolder(const BrowseInfo& info);
