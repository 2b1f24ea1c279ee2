#pragma once
// The notification-area (tray) icon. Mouse input on it reaches the owner window as its callback
// message, posted with wParam = the icon's id and lParam = the mouse message (WM_LBUTTONUP,
// WM_RBUTTONUP, WM_LBUTTONDBLCLK). Where the desktop has no tray, the icon is kept but not seen,
// and hiding its owner window minimizes it instead (window.h, ShowWindow).

#include <string>

#include "platform/bitmap.h"
#include "platform/window.h"

constexpr unsigned NIM_ADD = 0;
constexpr unsigned NIM_MODIFY = 1;
constexpr unsigned NIM_DELETE = 2;

constexpr unsigned NIF_MESSAGE = 0x0001;  // callbackMessage is valid
constexpr unsigned NIF_ICON = 0x0002;     // icon is valid
constexpr unsigned NIF_TIP = 0x0004;      // tip is valid

// Longest tooltip in characters; longer ones are cut.
constexpr int kTrayTipLength = 63;

struct NotifyIconData {
    WindowHandle window = nullptr;  // owner: receives the callback message
    int id = 0;                     // the icon's id, unique per owner
    unsigned flags = 0;             // NIF_*
    unsigned callbackMessage = 0;   // a number from WM_USER on
    BitmapHandle icon;
    std::string tip;  // UTF-8, cut to kTrayTipLength characters
};

// Adds, changes or removes the icon (owner window and id name it); false when it does not
// exist (modify, delete) or exists already (add).
bool Shell_NotifyIcon(unsigned message, const NotifyIconData& data);

// The icon as the layer holds it (tip already cut); false when there is none (for tests).
bool GetNotifyIcon(WindowHandle window, int id, NotifyIconData& out);

// True when the desktop shows tray icons.
bool IsTrayAvailable();
