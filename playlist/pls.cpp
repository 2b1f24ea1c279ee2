#include "playlist/pls.h"

#include <map>

#include "platform/directory_search.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/system.h"
#include "playlist/file_uri.h"
#include "playlist/listed_path.h"
#include "playlist/make_entry.h"
#include "playlist/playlist.h"

namespace {

// N when the key is the stem followed by N in decimal without leading zeros (1 to INT_MAX);
// 0 otherwise. The stem is lower case; the key's A-Z case is ignored.
int KeyNumber(std::string_view key, std::string_view stem) {
    if (key.size() <= stem.size() || key.size() > stem.size() + 10) {
        return 0;
    }
    for (size_t i = 0; i < stem.size(); ++i) {
        if ((key[i] | 0x20) != stem[i]) {
            return 0;
        }
    }
    if (key[stem.size()] == '0') {
        return 0;
    }
    long long number = 0;
    for (size_t i = stem.size(); i < key.size(); ++i) {
        if (key[i] < '0' || key[i] > '9') {
            return 0;
        }
        number = number * 10 + (key[i] - '0');
    }
    return number <= 2147483647 ? static_cast<int>(number) : 0;
}

bool ReadsBackAsItStands(const std::string& value) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    return value.find_first_of("\r\n") == std::string::npos &&
           (value.empty() || (!blank(value.front()) && !blank(value.back())));
}

}  // namespace

std::vector<PlsListing> PlsListings(const KeyValueFile& file, int count) {
    struct Found {
        const std::string_view* file = nullptr;
        const std::string_view* title = nullptr;
    };
    const std::vector<KeyValuePair> keys = KeyValueKeys(file);
    std::map<int, Found> numbered;
    for (const KeyValuePair& pair : keys) {
        if (const int n = KeyNumber(pair.key, "file"); n > 0 && n <= count) {
            Found& found = numbered[n];
            found.file = found.file != nullptr ? found.file : &pair.value;
        } else if (const int t = KeyNumber(pair.key, "title"); t > 0 && t <= count) {
            Found& found = numbered[t];
            found.title = found.title != nullptr ? found.title : &pair.value;
        }
    }
    std::vector<PlsListing> listings;
    for (const auto& [number, found] : numbered) {
        if (found.file != nullptr) {
            listings.push_back({number, std::string(*found.file),
                                found.title != nullptr ? std::string(*found.title) : ""});
        }
    }
    return listings;
}

std::string PathForSave(const std::string& path, const std::string& currentFolder) {
    std::string saved = path;
    if (path.size() >= 2 && path[0] == '.' && (path[1] == '\\' || path[1] == '/')) {
        saved = currentFolder + path.substr(2);
    } else if (!path.empty() && path[0] != '/' && FileExists(path)) {
        saved = currentFolder + path;
    }
    if (ReadsBackAsItStands(saved)) {
        return saved;
    }
    return FileUri(saved.front() == '/' ? saved : currentFolder + saved);
}

std::string ReplaceQuestion(const std::string& path) {
    return "File \"" + FilePart(path) + "\" already exist.\r\nReplace this file?";
}

void WritePlsEntries(KeyValueFile& file, const std::string& currentFolder) {
    KeyValueGroup(file, "playlist");
    std::vector<KeyValueWrite> writes = {{"numberofentries", std::to_string(Count(thePlaylist))}};
    ResetCursor(thePlaylist);
    for (int number = 1; ToNext(thePlaylist); ++number) {
        const PlaylistEntry& entry = *CurrentEntry(thePlaylist);
        const std::string n = std::to_string(number);
        writes.push_back({"file" + n, PathForSave(entry.file, currentFolder)});
        writes.push_back({"title" + n, entry.title});
        writes.push_back({"length" + n, entry.length});
    }
    KeyValueWriteTexts(file, writes);
}

bool FileExists(const std::string& path) {
    return !path.empty() && !FindFiles(path).empty();
}

void ReadPls(const std::string& path, const std::string& prefix, bool keepEntries) {
    if (keepEntries) {
        ToLast(thePlaylist);
    } else {
        Clear(thePlaylist);
    }
    KeyValueFile file;
    KeyValueOpen(file, path);
    KeyValueGroup(file, "playlist");
    // The default list's prefix already names the folder its paths are relative to.
    const std::string listFolder = prefix.empty() ? FolderPart(path) : std::string();
    for (const PlsListing& listing :
         PlsListings(file, KeyValueReadNumber(file, "numberofentries", 0))) {
        std::string entryPath = FindListedPath(prefix + listing.file, listFolder, FileExists);
        if (entryPath.empty() && prefix.empty()) {
            if (const std::optional<std::string> named = PathFromFileUri(listing.file)) {
                entryPath = FindListedPath(*named, {}, FileExists);
            }
        }
        if (entryPath.empty()) {
            continue;
        }
        Insert(thePlaylist);
        MakeEntry(entryPath, listing.title);
        Sleep(20);
    }
    KeyValueClose(file);
}

void LoadDefaultPlaylist() {
    ReadPls("./music/zolva.pls", "./music/");
}

void SavePlaylist() {
    OpenFileName dialog;
    dialog.owner = GetDlgItem(nullptr, 0);
    dialog.title = "Save Playlist";
    dialog.fileName = "zolva.pls";
    dialog.filter = "PlayList|*.pls";
    dialog.flags = OFN_NOCHANGEDIR | OFN_EXPLORER;
    const std::string path =
        GetSaveFileName(dialog) && !dialog.files.empty() ? dialog.files[0] : "";
    if (FileExists(path) && MessageBox(GetDlgItem(nullptr, 0), ReplaceQuestion(path),
                                       "Zolva Player", MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return;
    }
    KeyValueFile file;
    KeyValueOpen(file, path);
    // Relative entries were found from the current folder (the program never changes it).
    std::string folder = GetCurrentDirectory();
    if (folder.empty()) {
        folder = "./";  // it cannot be named: such paths are written as they stand
    } else if (folder.back() != '/') {
        folder += '/';
    }
    WritePlsEntries(file, folder);
    KeyValueClose(file);
}
