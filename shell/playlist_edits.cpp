/*
 * Edits and refills the list on screen so that it mirrors the playlist row for row, which lets a
 * selected row number serve as the playlist's index.
 */
#include "shell/playlist_edits.h"

#include "platform/list_box.h"
#include "platform/message_box.h"
#include "playback/skin_hooks.h"
#include "playback/transport.h"
#include "playlist/playlist.h"
#include "skin/list_window.h"
#include "skin/windows.h"

void RefreshList() {
    EmptyList();
    RefillList();
    ToLast(thePlaylist);
}

void DeleteSong() {
    const int row = SelectedRow();
    if (row == -1) {
        return;
    }
    ListBox_DeleteString(PlaylistList(), row);
    // The row must be made current first, as DeleteCurrent takes no row of its own.
    ToRow(thePlaylist, row);
    DeleteCurrent(thePlaylist);
}

bool ClearPlaylistIfConfirmed() {
    if (MessageBox(skinWindows.main, "Do you really want to clear playlist?", "Zolva Player",
                   MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return false;
    }
    EmptyList();
    Clear(thePlaylist);
    StopAndReset();
    ShowTitle("No file played", "");
    return true;
}

void ClearPlaylist() {
    ClearPlaylistIfConfirmed();
}
