/*
 * Supplies the real disk to the pure PLS functions by passing LookUpOnDisk as their FileLookup;
 * the entries to write come from thePlaylist, and the replace question shows only the file part.
 */
#include "playlist/pls.h"

#include "playlist/playlist.h"

std::string PathForSave(const std::string& path, const std::string& currentFolder) {
    return PathForSave(path, currentFolder, LookUpOnDisk);
}

std::string ReplaceQuestion(const std::string& path) {
    return "File \"" + FilePart(path) + "\" already exist.\r\nReplace this file?";
}

void WritePlsEntries(KeyValueFile& file, const std::string& currentFolder) {
    WritePlsGroup(file, thePlaylist.entries, currentFolder, LookUpOnDisk);
}

bool FileExists(const std::string& path) {
    return FileExists(path, LookUpOnDisk);
}
