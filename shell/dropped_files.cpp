/*
 * Takes one waiting drop per call, sorts its paths into kinds and hands them to the code that adds
 * songs, adds folders or opens a playlist. ClassifyDrop decides the kinds without touching the
 * file system itself, as the folder test is passed in; DispatchDroppedFiles supplies IsFolder for
 * it. The order of the drop is kept throughout.
 */
#include "shell/dropped_files.h"

#include <optional>

#include "platform/directory_search.h"
#include "platform/file_drop.h"
#include "playlist/extension_list.h"
#include "playlist/playlist.h"
#include "playlist/playlist_extension.h"
#include "shell/add_songs.h"
#include "shell/open_playlist.h"
#include "skin/windows.h"

namespace {

bool IsFolder(const std::string& path) {
    const std::string name = FilePart(path);
    // The path serves as a search pattern, so a name containing "*" can match its neighbours too;
    // only the entry of exactly this name decides.
    for (const FindData& found : FindFiles(path)) {
        if (found.fileName == name) {
            return found.isFolder;
        }
    }
    return false;
}

}  // namespace

std::vector<DroppedItem> ClassifyDrop(const std::vector<std::string>& paths,
                                      const std::function<bool(const std::string&)>& isFolder) {
    std::vector<DroppedItem> items;
    for (const std::string& path : paths) {
        DroppedKind kind = DroppedKind::Other;
        // Tested first, so a folder named "live.mp3" is a folder and not a song.
        if (isFolder(path)) {
            kind = DroppedKind::Folder;
        } else if (HasListedExtension(FilePart(path))) {
            kind = DroppedKind::Song;
        } else if (paths.size() == 1 &&
                   (PlaylistExtension(path) == "pls" || PlaylistExtension(path) == "m3u")) {
            kind = DroppedKind::Playlist;
        }
        items.push_back({kind, path});
    }
    return items;
}

void AcceptDroppedFiles() {
    for (WindowHandle window : {skinWindows.main, skinWindows.playlist, skinWindows.info}) {
        DragAcceptFiles(window, true);
    }
}

void DispatchDroppedFiles() {
    const std::optional<FileDrop> drop = TakeFileDrop();
    if (!drop) {
        return;
    }
    // Runs of songs go in together, as one Add Songs would add them; each folder on its own.
    std::vector<std::string> songs;
    // Empties the run after adding it, so a second call in a row does nothing.
    auto addSongs = [&] {
        if (!songs.empty()) {
            AddSongFiles(songs);
            songs.clear();
        }
    };
    for (const DroppedItem& item : ClassifyDrop(drop->paths, IsFolder)) {
        switch (item.kind) {
            case DroppedKind::Song:
                songs.push_back(item.path);
                break;
            case DroppedKind::Folder:
                // Songs collected so far go in before the folder: a.mp3, b.mp3, a folder and c.mp3
                // make three steps, of two songs, the folder and one song.
                addSongs();
                AddFolderOf(item.path);
                break;
            case DroppedKind::Playlist:
                // No songs can be waiting here, since a playlist is recognised only when it is the
                // sole path dropped.
                OpenPlaylistFile(item.path);
                break;
            case DroppedKind::Other:
                break;
        }
    }
    // Adds the run that no folder followed.
    addSongs();
}
