/*
 * Keeps an ordered list of entries and the one cursor that its moves and edits share. A full walk
 * starts with ResetCursor and repeats ToNext until it returns false. Insert moves the cursor onto
 * the new entry, so repeated inserts keep their order.
 */
#include "playlist/playlist.h"

int Count(const Playlist& list) {
    return static_cast<int>(list.entries.size());
}

int Index(const Playlist& list) {
    return list.current;
}

PlaylistEntry* CurrentEntry(Playlist& list) {
    if (list.current < 0 || list.current >= Count(list)) {
        return nullptr;
    }
    return &list.entries[static_cast<size_t>(list.current)];
}

void ToFirst(Playlist& list) {
    list.current = list.entries.empty() ? -1 : 0;
}

void ToLast(Playlist& list) {
    list.current = Count(list) - 1;
}

bool ToNext(Playlist& list) {
    // In an empty list both sides are -1, so a walk ends at once.
    if (list.current == Count(list) - 1) {
        return false;
    }
    ++list.current;
    return true;
}

void ToPrevious(Playlist& list) {
    if (list.current > 0) {
        --list.current;
    }
}

void ToRow(Playlist& list, int row) {
    list.current = (row >= 0 && row < Count(list)) ? row : -1;
}

void ResetCursor(Playlist& list) {
    list.current = -1;
}

PlaylistEntry& Insert(Playlist& list) {
    const int row = list.current + 1;
    // Cursor -1 inserts at row 0, cursor 2 at row 3. Entries can move in memory here, so a pointer
    // from CurrentEntry must not be kept across an insert.
    list.entries.insert(list.entries.begin() + row, PlaylistEntry{});
    list.current = row;
    return list.entries[static_cast<size_t>(row)];
}

void DeleteCurrent(Playlist& list) {
    if (CurrentEntry(list) == nullptr) {
        return;
    }
    list.entries.erase(list.entries.begin() + list.current);
    // Deleting row 0 leaves -1, so the next ToNext lands on the entry that took its place.
    --list.current;
}

void Clear(Playlist& list) {
    list.entries.clear();
    list.current = -1;
}

std::string FilePart(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
