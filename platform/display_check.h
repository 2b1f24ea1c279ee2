#pragma once
// Before the windows: is there a desktop to show them on? Without one, Qt would abort the
// process with a core dump and advice to reinstall; the program says instead, in one line, what
// is missing and how to run it.

#include <functional>
#include <string>

// What to tell the user, in one line, when the desktop cannot be reached; empty when it can, or
// when Qt is asked for a platform that needs no display (offscreen, minimal, vnc...). Arguments:
// the environment's QT_QPA_PLATFORM, XDG_SESSION_TYPE, DISPLAY and WAYLAND_DISPLAY (nullptr when
// unset), and a connection attempt to an X display that gives why it failed, or empty text when it
// worked.
std::string DisplayProblem(const char* qtPlatform, const char* sessionType, const char* display,
                           const char* waylandDisplay,
                           const std::function<std::string(const std::string&)>& connectX);

// The same for this process: its environment and a real connection to its X display, which is
// closed again at once.
std::string DisplayProblem();

// Says DisplayProblem() on stderr in one line after the program's name, when there is one; true
// when the windows can be shown.
bool CheckDisplay();

// Why an X display cannot be opened; empty when it can.
std::string XConnectionProblem(const std::string& display);
