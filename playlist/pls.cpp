#include "playlist/pls.h"

#include <algorithm>
#include <climits>

#include "platform/directory_search.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/system.h"
#include "playlist/make_entry.h"
#include "playlist/playlist.h"

int HighestFileNumber(const KeyValueFile& file) {
    int highest = 0;
    for (const std::string& key : KeyValueKeys(file)) {
        if (key.size() < 5 || (key[0] | 0x20) != 'f' || (key[1] | 0x20) != 'i' ||
            (key[2] | 0x20) != 'l' || (key[3] | 0x20) != 'e' || key[4] < '1' || key[4] > '9') {
            continue;
        }
        long long number = 0;
        bool digits = true;
        for (size_t i = 4; i < key.size() && digits; ++i) {
            digits = key[i] >= '0' && key[i] <= '9';
            number = std::min<long long>(number * 10 + (key[i] - '0'), INT_MAX);
        }
        if (digits) {
            highest = std::max(highest, static_cast<int>(number));
        }
    }
    return highest;
}

std::string PathForSave(const std::string& path, const std::string& programFolder) {
    if (path.size() >= 2 && path[0] == '.' && (path[1] == '\\' || path[1] == '/')) {
        return programFolder + path.substr(2);
    }
    return path;
}

std::string ReplaceQuestion(const std::string& path) {
    return "File \"" + FilePart(path) + "\" already exist.\r\nReplace this file?";
}

void WritePlsEntries(KeyValueFile& file, const std::string& programFolder) {
    KeyValueGroup(file, "playlist");
    KeyValueWriteText(file, "numberofentries", std::to_string(Count(thePlaylist)));
    ResetCursor(thePlaylist);
    for (int number = 1; ToNext(thePlaylist); ++number) {
        const PlaylistEntry& entry = *CurrentEntry(thePlaylist);
        const std::string n = std::to_string(number);
        KeyValueWriteText(file, "file" + n, PathForSave(entry.file, programFolder));
        KeyValueWriteText(file, "title" + n, entry.title);
        KeyValueWriteText(file, "length" + n, entry.length);
    }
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
    const int count =
        std::min(KeyValueReadNumber(file, "numberofentries", 0), HighestFileNumber(file));
    for (int i = 1; i <= count; ++i) {
        const std::string n = std::to_string(i);
        const std::string entryPath = prefix + KeyValueReadText(file, "file" + n, "");
        if (!FileExists(entryPath)) {
            continue;
        }
        Insert(thePlaylist);
        MakeEntry(entryPath, KeyValueReadText(file, "title" + n, ""));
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
    const std::string program = GetModuleFileName();
    WritePlsEntries(file, program.substr(0, program.find_last_of("\\/") + 1));
    KeyValueClose(file);
}
