/*
 * Loads a playlist file into the playlist. OpenPlaylist passes the chosen path to
 * OpenPlaylistFile, which picks the reader by extension, stops playback, offers to clear the old
 * entries, then refills the list box and loads row 0. ReadM3u inserts at the playlist's shared
 * cursor, so it places that cursor before reading.
 */
#include "playlist/m3u.h"

#include <optional>

#include "platform/file.h"
#include "platform/file_dialog.h"
#include "playback/skin_hooks.h"
#include "playback/transport.h"
#include "playlist/key_value_file.h"
#include "playlist/list_window.h"
#include "playlist/make_entry.h"
#include "playlist/navigation.h"
#include "playlist/playlist.h"
#include "playlist/pls.h"

std::string PlaylistExtension(const std::string& path) {
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || path.find_first_of("\\/", dot) != std::string::npos) {
        return {};
    }
    return path.substr(dot + 1);
}

void ReadM3u(const std::string& path, bool keepEntries) {
    if (keepEntries) {
        // Insert adds after the cursor, so starting from the last entry puts the read ones behind
        // the kept ones, in file order.
        ToLast(thePlaylist);
    } else {
        Clear(thePlaylist);
    }
    const std::optional<std::string> text = ReadWholeFile(path, kLargestListFile);
    if (!text) {
        return;
    }
    for (const ListedEntry& listed : M3uEntriesFromText(*text, FolderPart(path), LookUpOnDisk)) {
        // MakeEntry fills the entry under the cursor, so the empty one must be inserted first.
        Insert(thePlaylist);
        MakeEntry(listed.file, {});
    }
}

bool PrepareLoad() {
    ShowTitle("Loading playlist...", "");
    StopAndReset();
    return ClearPlaylistIfConfirmed();
}

void OpenPlaylist() {
    OpenFileName dialog;
    dialog.owner = GetDlgItem(nullptr, 0);
    dialog.title = "Load Playlist";
    dialog.fileName = "zolva.pls";
    dialog.filter =
        "PLS playlists (*.pls)|*.pls|M3U playlists (*.m3u)|*.m3u|All playlists|*.pls;*.m3u";
    dialog.filterIndex = 1;
    dialog.flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_EXPLORER;
    // A cancelled dialog passes an empty path, which has no extension, so OpenPlaylistFile returns
    // before it touches playback or the playlist.
    OpenPlaylistFile(GetOpenFileName(dialog) && !dialog.files.empty() ? dialog.files[0] : "");
}

void OpenPlaylistFile(const std::string& path) {
    const std::string extension = PlaylistExtension(path);
    if (extension != "m3u" && extension != "pls") {
        return;
    }
    // Answering No keeps the old entries and adds the read ones after them; the list is then
    // rebuilt whole, so that it still mirrors the playlist row for row.
    const bool cleared = PrepareLoad();
    if (extension == "m3u") {
        ReadM3u(path, !cleared);
    } else {
        ReadPls(path, {}, !cleared);
    }
    EmptyList();
    RefillList();
    LoadRow(0);
}
