#pragma once
// Opening a web address in the user's browser.

#include <string_view>

#include "platform/window.h"

// With the verb "open" and an http or https address as file, hands the address to the desktop's
// browser (xdg-open, no shell in between) and returns true. Anything else (other verbs, other
// schemes, files, parameters) is refused with false: the program opens nothing else. The dialog
// hook (dialog_hook.h) sees the address instead of a browser.
bool ShellExecute(WindowHandle owner, std::string_view verb, std::string_view file,
                  std::string_view parameters, std::string_view directory, int show);
