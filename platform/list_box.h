#pragma once
// The list box (WindowClass::ListBox): a single-selection list of UTF-8 strings, never sorted.
// Each operation goes through the control's procedure chain as its LB_ message. Rows count from
// 0; -1 means no row. A left click of the user selects the row under the pointer as it happens;
// the other buttons select nothing. Removing the selected row leaves no row selected.
//
// Rows are drawn as every text of the program is, unsmoothed in the control's font and colours,
// at a pitch of the font's height unless LB_SETITEMHEIGHT sets another; the selected row in the
// desktop's highlight unless ListBox_SetSelectionColors sets the program's own. Appending a row
// costs no drawing of its own: the control repaints what changed at most once a frame, so a
// refill that serves the window system between rows still shows the list growing.

#include <string>
#include <string_view>

#include "platform/bitmap.h"
#include "platform/message.h"

constexpr unsigned LB_ADDSTRING = 0x0180;     // lParam: const char*; returns the new row
constexpr unsigned LB_DELETESTRING = 0x0182;  // wParam: row; returns the rows left, -1 if none
constexpr unsigned LB_RESETCONTENT = 0x0184;
constexpr unsigned LB_SETCURSEL = 0x0186;  // wParam: row, or -1 for none; scrolls it in view
constexpr unsigned LB_GETCURSEL = 0x0188;  // returns the selected row or -1
constexpr unsigned LB_GETTEXT = 0x0189;    // wParam: row; lParam: std::string* to fill
constexpr unsigned LB_GETCOUNT = 0x018B;
constexpr unsigned LB_GETTOPINDEX = 0x018E;
constexpr unsigned LB_SETTOPINDEX = 0x0197;    // wParam: row; the list scrolls as far as it can
constexpr unsigned LB_GETITEMRECT = 0x0198;    // wParam: row; lParam: Rect* to fill; -1 if none
constexpr unsigned LB_SETITEMHEIGHT = 0x01A0;  // lParam: row pitch in pixels (1 to 255)
constexpr unsigned LB_GETITEMHEIGHT = 0x01A1;
// Our own: lParam: const ListBoxSelectionLook*; the selected row's colours from then on.
constexpr unsigned LB_SETSELECTIONLOOK = 0x0400 + 0x0181;

// The selected row: filled with background, its text in text, and, when shadowed, the text
// first drawn one pixel right of and below in shadow, as the title strip draws its line.
struct ListBoxSelectionLook {
    Pixel text = Rgb(255, 255, 255);
    Pixel background = Rgb(0, 0, 0);
    bool shadowed = false;
    Pixel shadow = Rgb(0, 0, 0);
};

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
int ListBox_SetItemHeight(WindowHandle list, int pixels);  // -1 for a pitch out of range
int ListBox_GetItemHeight(WindowHandle list);
// A row's place in the list's client pixels, where it is drawn now: above or below the view for a
// row scrolled out of it; empty for no such row.
Rect ListBox_GetItemRect(WindowHandle list, int row);
void ListBox_SetSelectionLook(WindowHandle list, const ListBoxSelectionLook& look);
