#pragma once
// Modal message boxes. While one is open the program's other windows take no input.

#include <string_view>

#include "platform/window.h"

// Buttons and icons (combine one of each).
constexpr unsigned MB_OK = 0x0000;
constexpr unsigned MB_YESNO = 0x0004;
constexpr unsigned MB_ICONERROR = 0x0010;
constexpr unsigned MB_ICONQUESTION = 0x0020;

// Answers.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// The caption shown when the caller gives none.
constexpr std::string_view kDefaultMessageBoxCaption = "Error";

// Shows text (UTF-8; "\r\n" or "\n" break lines) under the caption (nullptr: the default caption)
// and waits for the answer: IDOK, IDYES or IDNO; closing the box answers IDOK for MB_OK and IDNO
// for MB_YESNO. The dialog hook (dialog_hook.h) answers in place of the user.
int MessageBox(WindowHandle owner, std::string_view text, const char* caption, unsigned type);
