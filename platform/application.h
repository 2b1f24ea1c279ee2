#pragma once
// The platform's life: StartPlatform before any window, StopPlatform before the process ends.

#include <string>

// Makes the application object. On a Wayland session where QT_QPA_PLATFORM is not set, selects
// the X11 backend (XWayland) first, because the panels need absolute window positions, and says
// so in one line on stderr. Qt is given the program's name (argv[0]) and none of the other
// arguments, so that no command-line option changes the program. Once only; later calls do
// nothing.
void StartPlatform(int& argc, char** argv);

// Destroys every window, menu and tray icon still held, then the application object.
void StopPlatform();

// When the connection to the X server breaks (the server went away), Qt's X11 backend, or Xlib
// beneath it, ends the process with exit(1) from inside its event processing. Destroying the
// static objects there, the application object among them, under the event processing that is
// still running and beside the engine's threads that still play, crashed the process. So such
// an exit ends early instead: the action set here runs when the exit comes from the program's
// own thread (the program stops its sound output, so that what the output writes is closed
// whole), standard output is flushed, and the process ends at once with kLostDisplayStatus. Any
// other exit goes on as usual.
//
// An exit undoes what was made in reverse order: each call that sets an action puts this check
// before everything made so far, so set it after making what the action uses. nullptr: none.
void SetLostDisplayAction(void (*action)());

// The exit status when the display went away under the running program: 1, as Qt's own exit
// and as a start without a display give; never 0, which says the user closed the program.
constexpr int kLostDisplayStatus = 1;

// The Qt platform to select before start: "xcb" on a Wayland session (XDG_SESSION_TYPE
// "wayland" or WAYLAND_DISPLAY set) with no platform chosen; empty otherwise. Arguments are
// the environment values, nullptr when unset.
std::string ChooseQtPlatform(const char* qtPlatform, const char* sessionType,
                             const char* waylandDisplay);
