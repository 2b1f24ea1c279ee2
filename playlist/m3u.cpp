#include "playlist/m3u.h"

#include <optional>

#include "platform/directory_search.h"
#include "platform/file.h"
#include "platform/file_dialog.h"
#include "playback/skin_hooks.h"
#include "playback/transport.h"
#include "playlist/list_window.h"
#include "playlist/listed_path.h"
#include "playlist/make_entry.h"
#include "playlist/navigation.h"
#include "playlist/playlist.h"
#include "playlist/pls.h"

std::vector<std::string> M3uLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t at = 0;
    do {
        size_t end = at;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n' && text[end] != '\0') {
            ++end;
        }
        lines.emplace_back(text.substr(at, end - at));
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() &&
            text[end + 1] == '\n') {
            ++end;
        }
        at = end + 1;
    } while (at < text.size());
    return lines;
}

std::string PlaylistExtension(const std::string& path) {
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || path.find_first_of("\\/", dot) != std::string::npos) {
        return {};
    }
    return path.substr(dot + 1);
}

bool AcceptedM3uLine(const std::string& line) {
    std::string path = line;
    while (!path.empty() && (path.back() == '\\' || path.back() == '/')) {
        path.pop_back();
    }
    if (path.empty()) {
        return false;
    }
    const std::vector<FindData> found = FindFiles(path);
    return !found.empty() && !found.front().isFolder && found.front().fileSize > 1000;
}

void ReadM3u(const std::string& path, bool keepEntries) {
    if (keepEntries) {
        ToLast(thePlaylist);
    } else {
        Clear(thePlaylist);
    }
    const std::optional<std::string> text = ReadWholeFile(path);
    if (!text) {
        return;
    }
    const std::string listFolder = FolderPart(path);
    for (const std::string& line : M3uLines(*text)) {
        const std::string found = FindListedPath(line, listFolder, AcceptedM3uLine);
        if (!found.empty()) {
            Insert(thePlaylist);
            MakeEntry(found, {});
        }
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
    const std::string path =
        GetOpenFileName(dialog) && !dialog.files.empty() ? dialog.files[0] : "";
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
