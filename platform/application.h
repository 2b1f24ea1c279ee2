#pragma once
// The platform's life: StartPlatform before any window, StopPlatform before the process ends.

#include <string>

#include "platform/display_loss.h"  // SetLostDisplayAction, kLostDisplayStatus

// Makes the application object. On a Wayland session where QT_QPA_PLATFORM is not set, or where
// it asks for Wayland, selects the X11 backend (XWayland) first, because the panels need absolute
// window positions, and says so in one line on stderr. Qt is given the program's name (argv[0]) and
// none of the other arguments, so that no command-line option changes the program. Once only; later
// calls do nothing.
void StartPlatform(int& argc, char** argv);

// Destroys every window, menu and tray icon still held, then the application object.
void StopPlatform();

// The Qt platform to select before start: "xcb" on a Wayland session (XDG_SESSION_TYPE
// "wayland" or WAYLAND_DISPLAY set) with no platform chosen, and where the platform chosen puts
// native Wayland first ("wayland", "wayland;xcb", "wayland-egl"), on which no window takes the
// place it is given, so that no click or drag would land; empty otherwise. Arguments are the
// environment values, nullptr when unset.
std::string ChooseQtPlatform(const char* qtPlatform, const char* sessionType,
                             const char* waylandDisplay);
