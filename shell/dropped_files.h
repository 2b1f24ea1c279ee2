#pragma once
// Files dropped on the player's windows, taken at the tick's dispatch step like any command:
// sound files of the extension list are added as Add Songs adds them, a folder as Add Folder
// adds it, and a single playlist file (.pls or .m3u) is opened as Open Playlist opens it, with
// its question. Anything else is passed over.

#include <functional>
#include <string>
#include <vector>

enum class DroppedKind { Song, Folder, Playlist, Other };

struct DroppedItem {
    DroppedKind kind = DroppedKind::Other;
    std::string path;
};

// What each dropped path is, in the drop's order. isFolder says whether a path names a folder.
std::vector<DroppedItem> ClassifyDrop(const std::vector<std::string>& paths,
                                      const std::function<bool(const std::string&)>& isFolder);

// The three windows take dropped files from now on.
void AcceptDroppedFiles();
// The dispatch step: the oldest waiting drop, if any, runs the commands it stands for.
void DispatchDroppedFiles();
