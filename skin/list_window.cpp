/*
 * Writes the playlist's entries as numbered text rows into the list box, which is found by its id
 * at each call.
 */
#include "skin/list_window.h"

#include "platform/list_box.h"
#include "playlist/entry_text.h"
#include "playlist/playlist.h"
#include "skin/windows.h"

WindowHandle PlaylistList() {
    return ControlById(ControlId::PlaylistList);
}

void EmptyList() {
    ListBox_ResetContent(PlaylistList());
}

void RefillList() {
    const WindowHandle list = PlaylistList();
    // Read once before the loop, so every row's text is made with the same total.
    const int count = Count(thePlaylist);
    int number = 0;
    for (const PlaylistEntry& entry : thePlaylist.entries) {
        ListBox_AddString(list, RowText(++number, count, entry));
        DrainMessages();
    }
}
