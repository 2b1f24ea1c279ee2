#include "playlist/pls.h"

#include <optional>

#include "platform/file.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/system.h"
#include "playlist/make_entry.h"
#include "playlist/playlist.h"

std::string PathForSave(const std::string& path, const std::string& currentFolder) {
    return PathForSave(path, currentFolder, LookUpOnDisk);
}

std::string ReplaceQuestion(const std::string& path) {
    return "File \"" + FilePart(path) + "\" already exist.\r\nReplace this file?";
}

void WritePlsEntries(KeyValueFile& file, const std::string& currentFolder) {
    WritePlsGroup(file, thePlaylist.entries, currentFolder, LookUpOnDisk);
    ToLast(thePlaylist);
}

bool FileExists(const std::string& path) {
    return FileExists(path, LookUpOnDisk);
}

void ReadPls(const std::string& path, const std::string& prefix, bool keepEntries) {
    if (keepEntries) {
        ToLast(thePlaylist);
    } else {
        Clear(thePlaylist);
    }
    const std::optional<std::string> text = ReadWholeFile(path, kLargestListFile);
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
    if (!KeyValueClose(file)) {
        // Told, since the list lives nowhere else: a quiet failure would pass for a save.
        MessageBox(
            GetDlgItem(nullptr, 0),
            "File \"" + FilePart(path) + "\" was not saved.\r\n" + FileErrorText(LastFileError()),
            "Zolva Player", MB_OK | MB_ICONERROR);
    }
}
