#include "shell/save_playlist.h"

#include <string>

#include "platform/file.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/system.h"
#include "playlist/key_value_file.h"
#include "playlist/playlist.h"
#include "playlist/pls.h"
#include "skin/windows.h"

void SavePlaylist() {
    OpenFileName dialog;
    dialog.owner = skinWindows.main;
    dialog.title = "Save Playlist";
    dialog.fileName = "zolva.pls";
    dialog.filter = "PlayList|*.pls";
    dialog.flags = OFN_NOCHANGEDIR | OFN_EXPLORER;
    const std::string path =
        GetSaveFileName(dialog) && !dialog.files.empty() ? dialog.files[0] : "";
    if (FileExists(path) && MessageBox(skinWindows.main, ReplaceQuestion(path), "Zolva Player",
                                       MB_YESNO | MB_ICONQUESTION) != IDYES) {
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
    // As after every walk over the whole list, the cursor rests on the last entry.
    ToLast(thePlaylist);
    if (!KeyValueClose(file)) {
        // Told, since the list lives nowhere else: a quiet failure would pass for a save.
        MessageBox(
            skinWindows.main,
            "File \"" + FilePart(path) + "\" was not saved.\r\n" + FileErrorText(LastFileError()),
            "Zolva Player", MB_OK | MB_ICONERROR);
    }
}
