#pragma once
// The list box (WindowClass::ListBox): a single-selection list of UTF-8 strings, never sorted.
// Each operation goes through the control's procedure chain as its LB_ message. Rows count from
// 0; -1 means no row. A left click of the user selects the row under the pointer as it happens;
// the other buttons select nothing. Removing the selected row leaves no row selected.

#include <string>
#include <string_view>

#include "platform/message.h"

constexpr unsigned LB_ADDSTRING = 0x0180;     // lParam: const char*; returns the new row
constexpr unsigned LB_DELETESTRING = 0x0182;  // wParam: row; returns the rows left, -1 if none
constexpr unsigned LB_RESETCONTENT = 0x0184;
constexpr unsigned LB_SETCURSEL = 0x0186;  // wParam: row, or -1 for none; scrolls it in view
constexpr unsigned LB_GETCURSEL = 0x0188;  // returns the selected row or -1
constexpr unsigned LB_GETTEXT = 0x0189;    // wParam: row; lParam: std::string* to fill
constexpr unsigned LB_GETCOUNT = 0x018B;
constexpr unsigned LB_GETTOPINDEX = 0x018E;
constexpr unsigned LB_SETTOPINDEX = 0x0197;  // wParam: row; the list scrolls as far as it can

int ListBox_AddString(WindowHandle list, std::string_view text);  // appends; the new row
int ListBox_DeleteString(WindowHandle list, int row);  // rows left, or -1 for no such row
void ListBox_ResetContent(WindowHandle list);          // empties the list
int ListBox_SetCurSel(WindowHandle list, int row);     // -1 clears; returns -1 on a bad row
int ListBox_GetCurSel(WindowHandle list);
int ListBox_GetCount(WindowHandle list);
std::string ListBox_GetText(WindowHandle list, int row);  // empty for no such row
// Scrolls so that row is the first visible row, as far as the list can scroll.
int ListBox_SetTopIndex(WindowHandle list, int row);
int ListBox_GetTopIndex(WindowHandle list);
