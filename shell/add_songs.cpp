/*
 * Turns chosen or dropped files and folders into playlist entries. The dialog commands only obtain
 * paths and pass them to AddSongFiles or AddFolderOf, which dropped items can enter directly. Each
 * path gets an entry from Insert, which MakeEntry then fills, so the two calls must stay paired
 * and in that order.
 */
#include "shell/add_songs.h"

#include "platform/directory_search.h"
#include "platform/file_dialog.h"
#include "platform/folder_dialog.h"
#include "platform/update_windows.h"
#include "playback/file_probe.h"
#include "playback/skin_hooks.h"
#include "playlist/extension_list.h"
#include "playlist/playlist.h"
#include "shell/playlist_edits.h"
#include "skin/list_window.h"
#include "skin/windows.h"

bool AddFolderFiles(const std::string& folder) {
    // "*.*" finds at least "." and ".." in any folder that can be searched.
    const std::vector<FindData> names = FindFiles(folder + "*.*");
    for (const FindData& found : names) {
        if (found.fileName == "." || found.fileName == ".." ||
            !HasListedExtension(found.fileName)) {
            continue;
        }
        // Insert makes the new entry current, so the next one lands behind it: with row 2 current,
        // two files become rows 3 and 4 in search order.
        Insert(thePlaylist);
        MakeEntry(folder + found.fileName, {});
        UpdateWindows();  // a large folder takes seconds to probe: the windows keep painting
    }
    return !names.empty();
}

void AddSongs() {
    OpenFileName dialog;
    dialog.owner = skinWindows.main;
    dialog.title = "Select audio files to add";
    dialog.filter = "All Supported Formats| *.wav;*.mp3;*.ogg;*.mo3;*.xm;*.it;*.s3m;*.mtm;*.mod";
    dialog.flags = OFN_ALLOWMULTISELECT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
                   OFN_EXPLORER;
    dialog.maxChars = 512000;
    if (!GetOpenFileName(dialog)) {
        dialog.files.clear();
    }
    AddSongFiles(dialog.files);
}

void AddSongFiles(const std::vector<std::string>& files) {
    // Read before the list is refreshed, so that the same row can be selected again afterwards.
    const int selected = SelectedRow();
    for (const std::string& path : files) {
        Insert(thePlaylist);
        MakeEntry(path, {});
        UpdateWindows();
    }
    RefreshList();
    if (selected == -1) {
        SelectRow(0);
        ToFirst(thePlaylist);
    } else {
        SelectRow(selected);
    }
}

void AddFolder() {
    BrowseInfo browse;
    browse.owner = skinWindows.main;
    browse.title = "Add folder";
    browse.flags = BIF_NEWDIALOGSTYLE;
    AddFolderOf(SHBrowseForFolder(browse));
}

void AddFolderOf(std::string folder) {
    // An empty folder has to stop here: with the "/" added below it would name the root folder.
    if (folder.empty()) {
        return;
    }
    if (folder.back() != '/') {
        folder += '/';
    }
    if (!AddFolderFiles(folder)) {
        return;
    }
    RefreshList();
}
