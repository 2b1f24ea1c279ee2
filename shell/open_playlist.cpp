#include "shell/open_playlist.h"

#include <optional>

#include "platform/file.h"
#include "platform/file_dialog.h"
#include "platform/system.h"
#include "playback/file_probe.h"
#include "playback/skin_hooks.h"
#include "playback/transport.h"
#include "playlist/key_value_file.h"
#include "playlist/m3u_entries.h"
#include "playlist/playlist.h"
#include "playlist/playlist_extension.h"
#include "playlist/pls_entries.h"
#include "shell/playlist_edits.h"
#include "skin/list_window.h"
#include "skin/windows.h"

namespace {

// The list file's text, read once the playlist is cleared, or, to keep its entries, with the
// cursor on the last of them so that the read ones go after it.
std::optional<std::string> ReadListFile(const std::string& path, bool keepEntries) {
    if (keepEntries) {
        ToLast(thePlaylist);
    } else {
        Clear(thePlaylist);
    }
    return ReadWholeFile(path, kLargestListFile);
}

}  // namespace

void ReadPls(const std::string& path, const std::string& prefix, bool keepEntries) {
    const std::optional<std::string> text = ReadListFile(path, keepEntries);
    for (const ListedEntry& listed :
         PlsEntriesFromText(text.value_or(std::string()), FolderPart(path), LookUpOnDisk, prefix)) {
        Insert(thePlaylist);
        MakeEntry(listed.file, listed.title);
        Sleep(20);
    }
}

void LoadDefaultPlaylist() {
    ReadPls("./music/zolva.pls", "./music/");
}

void ReadM3u(const std::string& path, bool keepEntries) {
    const std::optional<std::string> text = ReadListFile(path, keepEntries);
    if (!text) {
        return;
    }
    for (const ListedEntry& listed : M3uEntriesFromText(*text, FolderPart(path), LookUpOnDisk)) {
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
    dialog.owner = skinWindows.main;
    dialog.title = "Load Playlist";
    dialog.fileName = "zolva.pls";
    dialog.filter =
        "PLS playlists (*.pls)|*.pls|M3U playlists (*.m3u)|*.m3u|All playlists|*.pls;*.m3u";
    dialog.filterIndex = 1;
    dialog.flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_EXPLORER;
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
    RefreshList();
    PlayRow(0);
}
