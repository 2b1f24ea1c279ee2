/*
 * Tests the rules for a playlist's cursor, and FilePart for paths. The cursor is an index into the
 * entries, with -1 for no current entry. Moves, inserts and deletes all work from it, so the tests
 * set it up with MakeList, run an operation, and read the result through Index, CurrentEntry or
 * the order of the entries.
 */
#include "playlist/playlist.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Names the entries f0, f1 and so on, so a test can tell which ones moved or went. The cursor is
// set directly, without a check against the count.
Playlist MakeList(int count, int current) {
    Playlist list;
    for (int i = 0; i < count; ++i) {
        list.entries.push_back({"f" + std::to_string(i), "", ""});
    }
    list.current = current;
    return list;
}

// One table row: a list of that size and cursor, one operation on it, and the index expected
// afterwards.
struct CursorCase {
    const char* name;
    int count;
    int current;
    std::function<void(Playlist&)> operation;
    int expectedCurrent;
};

TEST(PlaylistCursor, EachOperationFollowsItsRule) {
    // Stepping past either end stays put, but a row out of range clears the cursor. Deleting moves
    // it to the entry before: from 1 to 0, and from 0 to -1.
    const CursorCase cases[] = {
        {"first of empty", 0, -1, ToFirst, -1},
        {"first", 3, 2, ToFirst, 0},
        {"last of empty", 0, -1, ToLast, -1},
        {"last", 3, -1, ToLast, 2},
        {"next from none", 3, -1, [](Playlist& l) { ToNext(l); }, 0},
        {"next from middle", 3, 1, [](Playlist& l) { ToNext(l); }, 2},
        {"next from last stays", 3, 2, [](Playlist& l) { ToNext(l); }, 2},
        {"next on empty", 0, -1, [](Playlist& l) { ToNext(l); }, -1},
        {"previous from none", 3, -1, ToPrevious, -1},
        {"previous from first stays", 3, 0, ToPrevious, 0},
        {"previous from last", 3, 2, ToPrevious, 1},
        {"row inside", 3, -1, [](Playlist& l) { ToRow(l, 1); }, 1},
        {"row negative", 3, 1, [](Playlist& l) { ToRow(l, -1); }, -1},
        {"row at count", 3, 1, [](Playlist& l) { ToRow(l, 3); }, -1},
        {"reset", 3, 1, ResetCursor, -1},
        {"delete first", 3, 0, DeleteCurrent, -1},
        {"delete middle", 3, 1, DeleteCurrent, 0},
        {"delete with none", 3, -1, DeleteCurrent, -1},
        {"clear", 3, 1, Clear, -1},
    };
    for (const CursorCase& c : cases) {
        Playlist list = MakeList(c.count, c.current);
        c.operation(list);
        EXPECT_EQ(Index(list), c.expectedCurrent) << c.name;
    }
}

TEST(PlaylistCursor, NextReportsWhetherThereWasAFollowingEntry) {
    Playlist list = MakeList(2, -1);
    // From -1 the calls go to 0, then to 1; the third finds no entry, returns false and leaves the
    // cursor at 1.
    EXPECT_TRUE(ToNext(list));
    EXPECT_TRUE(ToNext(list));
    EXPECT_FALSE(ToNext(list));
    EXPECT_EQ(Index(list), 1);
    Playlist empty;
    EXPECT_FALSE(ToNext(empty));
}

TEST(PlaylistCursor, InsertGoesAfterTheCurrentEntryOrAtTheFront) {
    Playlist list = MakeList(3, -1);
    Insert(list).file = "front";
    EXPECT_EQ(Index(list), 0);
    ToRow(list, 2);  // f1
    // The new entry becomes the current one, so a lands at index 3 behind f1 and b at 4 behind a.
    // Without that step the two would end up in reverse order.
    Insert(list).file = "a";
    Insert(list).file = "b";  // a block, in order, after f1
    std::vector<std::string> files;
    for (const PlaylistEntry& e : list.entries) {
        files.push_back(e.file);
    }
    EXPECT_EQ(files, (std::vector<std::string>{"front", "f0", "f1", "a", "b", "f2"}));
    EXPECT_EQ(Index(list), 4);
    // The pointer is followed next, so a null must end the test here.
    ASSERT_NE(CurrentEntry(list), nullptr);
    EXPECT_EQ(CurrentEntry(list)->file, "b");
}

TEST(PlaylistCursor, DeleteRemovesTheCurrentEntryOnly) {
    Playlist list = MakeList(3, 1);
    DeleteCurrent(list);
    ASSERT_EQ(Count(list), 2);
    EXPECT_EQ(list.entries[0].file, "f0");
    EXPECT_EQ(list.entries[1].file, "f2");
    // Without a current entry, deleting changes nothing and CurrentEntry gives null.
    ResetCursor(list);
    DeleteCurrent(list);
    EXPECT_EQ(Count(list), 2);
    EXPECT_EQ(CurrentEntry(list), nullptr);
}

TEST(PlaylistPaths, FilePartTakesTheTextAfterEitherSeparator) {
    // A path that ends in a separator has an empty file part; the folder's name is not used
    // instead.
    const std::pair<const char*, const char*> cases[] = {
        {"D:\\Music\\First.mp3", "First.mp3"},
        {"./music/a b.ogg", "a b.ogg"},
        {"mixed/dir\\x.xm", "x.xm"},
        {"plain.mod", "plain.mod"},
        {"folder/", ""},
        {"", ""},
    };
    for (const auto& [path, part] : cases) {
        EXPECT_EQ(FilePart(path), part) << path;
    }
}

}  // namespace
