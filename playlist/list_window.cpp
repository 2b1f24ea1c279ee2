/*
 * Finds the playlist's list box anew by its control id on each call, and rebuilds its rows by
 * walking the playlist's own cursor.
 */
#include "playlist/list_window.h"

#include "platform/list_box.h"
#include "playlist/entry_text.h"
#include "playlist/playlist.h"

WindowHandle PlaylistList() {
    return GetDlgItem(nullptr, kPlaylistListId);
}

int ListRowCount() {
    return ListBox_GetCount(PlaylistList());
}

int SelectedRow() {
    return ListBox_GetCurSel(PlaylistList());
}

void SelectRow(int row) {
    ListBox_SetCurSel(PlaylistList(), row);
}

void EmptyList() {
    ListBox_ResetContent(PlaylistList());
}

void RefillList() {
    const WindowHandle list = PlaylistList();
    const int count = Count(thePlaylist);
    ResetCursor(thePlaylist);
    // Row numbers start at 1 while the cursor starts at none, so the first ToNext lands on entry
    // 0.
    for (int number = 1; ToNext(thePlaylist); ++number) {
        ListBox_AddString(list, RowText(number, count, *CurrentEntry(thePlaylist)));
        DrainMessages();
    }
}
