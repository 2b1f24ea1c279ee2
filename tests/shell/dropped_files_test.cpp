// Files dropped on the player: what each dropped path stands for, and drops taken by the real main
// loop, headless (the drops are posted as the platform queues them from the desktop's).

#include "shell/dropped_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/file_drop.h"
#include "platform/message_box.h"
#include "playback/player_state.h"
#include "playback/skin_hooks.h"
#include "player_fixture.h"
#include "playlist/playlist.h"
#include "shell/main_loop.h"
#include "skin/list_window.h"
#include "skin/playlist_window.h"
#include "skin/windows.h"

namespace fs = std::filesystem;

namespace {

// A playlist counts only when it is dropped alone: "/a/list.pls" by itself is a Playlist, but
// beside one.wav it is Other. Song extensions match in either letter case, as TWO.MP3 shows, while
// LIST.PLS is not taken as a list.
TEST(ClassifyDrop, SongsFoldersAndASinglePlaylist) {
    // The folder test is passed in, so these paths need not exist on disk.
    const auto isFolder = [](const std::string& path) { return path.ends_with("/music"); };
    using K = DroppedKind;
    struct Case {
        std::vector<std::string> paths;
        std::vector<K> kinds;
    };
    const Case cases[] = {
        {{"/a/one.ogg", "/a/TWO.MP3", "/a/notes.txt", "/a/three.xm"},
         {K::Song, K::Song, K::Other, K::Song}},
        {{"/a/music"}, {K::Folder}},
        {{"/a/list.pls"}, {K::Playlist}},
        {{"/a/list.m3u"}, {K::Playlist}},
        {{"/a/LIST.PLS"}, {K::Other}},  // as Open Playlist takes them: the extension as written
        {{"/a/list.pls", "/a/one.wav"}, {K::Other, K::Song}},  // a list among others: passed over
        {{"/a/music", "/a/one.it", "/a/image.png"}, {K::Folder, K::Song, K::Other}},
        {{"/a/no extension"}, {K::Other}},
    };
    for (const Case& c : cases) {
        const std::vector<DroppedItem> items = ClassifyDrop(c.paths, isFolder);
        // Each path gives one item in the same place, even one that is passed over; the loop below
        // indexes both lists by that.
        ASSERT_EQ(items.size(), c.paths.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].kind, c.kinds[i]) << c.paths[i];
            EXPECT_EQ(items[i].path, c.paths[i]);
        }
    }
}

class DroppedFilesFlow : public PlayerFixture {
  protected:
    void SetUp() override {
        // Takes out drops still queued, since the queue is not part of the fixture and one left
        // over would be handled by this case's first ticks.
        while (TakeFileDrop()) {
        }
        StartIn(SourceDir());
        Ticks(2);
        drops = temp / "drops";
        fs::create_directories(drops / "folder");
        // Songs under names of our own, so that each row is known by its file.
        fs::copy_file(SourceDir() / "music" / "evening_walk.ogg", drops / "first song.ogg");
        fs::copy_file(SourceDir() / "music" / "pocket_march.mod", drops / "second song.mod");
        fs::copy_file(SourceDir() / "music" / "night_bus.mp3", drops / "folder" / "in folder.mp3");
        // Copied second but first by name, so the folder case can tell the search order from the
        // order of copying.
        fs::copy_file(SourceDir() / "music" / "sunday_steps.it", drops / "folder" / "also.it");
        std::ofstream(drops / "notes.txt") << "not a song\n";
        std::ofstream(drops / "folder" / "cover.txt") << "not a song either\n";
        // The list names its song without a folder, so it can be opened only by looking beside the
        // list.
        std::ofstream(drops / "list.pls")
            << "[playlist]\nnumberofentries=1\nfile1=first song.ogg\ntitle1=Listed Song\n";
    }

    std::string Path(const std::string& name) const { return (drops / name).string(); }

    // Posts to the playlist window and lets the main loop run three ticks, so the drop has been
    // handled when this returns.
    void Drop(std::vector<std::string> paths) {
        PostFileDrop({skinWindows.playlist, std::move(paths)});
        Ticks(3);
    }

    std::vector<std::string> Files() const {
        std::vector<std::string> files;
        for (const PlaylistEntry& entry : thePlaylist.entries) {
            files.push_back(entry.file);
        }
        return files;
    }

    fs::path drops;
};

TEST_F(DroppedFilesFlow, SongsGoInAfterTheCurrentEntryInTheirOrderAndOtherFilesArePassedOver) {
    ASSERT_EQ(Index(thePlaylist), 0);
    const std::vector<std::string> before = Files();
    PostFileDrop(
        {skinWindows.main, {Path("first song.ogg"), Path("notes.txt"), Path("second song.mod")}});
    Tick(tick);  // taken at this tick's dispatch step
    std::vector<std::string> expected = before;
    expected.insert(expected.begin() + 1, {Path("first song.ogg"), Path("second song.mod")});
    EXPECT_EQ(Files(), expected);
    EXPECT_EQ(ListRowCount(), static_cast<int>(expected.size()));
    EXPECT_TRUE(requests.empty()) << "no dialog: the drop named the files";
    EXPECT_EQ(playerState.playState, PlayState::Playing) << "playback goes on";
}

TEST_F(DroppedFilesFlow, AFolderIsAddedAsAddFolderAddsIt) {
    const std::vector<std::string> before = Files();
    Drop({Path("folder")});
    // Add Folder takes the folder's sound files in the order the directory search gives them.
    std::vector<std::string> expected = before;
    // cover.txt is missing from the result, and the folder, dropped without a trailing "/", is
    // joined to its files with one.
    expected.insert(expected.begin() + 1,
                    {Path("folder") + "/also.it", Path("folder") + "/in folder.mp3"});
    EXPECT_EQ(Files(), expected);
    EXPECT_EQ(ListRowCount(), static_cast<int>(expected.size()));
}

TEST_F(DroppedFilesFlow, ASinglePlaylistIsOpenedWithItsQuestion) {
    SetDialogHook([this](const DialogRequest& request) {
        requests.push_back(request);
        DialogAnswer answer;
        answer.button = IDYES;
        return answer;
    });
    Drop({Path("list.pls")});
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, DialogKind::MessageBox);
    EXPECT_EQ(requests[0].text, "Do you really want to clear playlist?");
    ASSERT_EQ(Count(thePlaylist), 1);
    EXPECT_EQ(thePlaylist.entries[0].file, Path("first song.ogg"));
    EXPECT_EQ(playerState.currentPath, Path("first song.ogg")) << "its first entry plays";
    EXPECT_EQ(playerState.playState, PlayState::Playing);
}

// The first three drops hold nothing to add: a text file, a list that is not alone, and a folder
// that does not exist. The last one pairs the list with a song, so exactly one entry is added, at
// position 1 after the current one.
TEST_F(DroppedFilesFlow, APlaylistAmongOtherFilesOrAnythingElseAloneChangesNothing) {
    const std::vector<std::string> before = Files();
    Drop({Path("notes.txt")});
    Drop({Path("list.pls"), Path("notes.txt")});
    Drop({Path("missing folder") + "/"});
    EXPECT_EQ(Files(), before);
    EXPECT_TRUE(requests.empty());
    Drop({Path("list.pls"), Path("second song.mod")});
    EXPECT_EQ(Count(thePlaylist), static_cast<int>(before.size()) + 1);
    EXPECT_EQ(thePlaylist.entries[1].file, Path("second song.mod"));
    EXPECT_TRUE(requests.empty()) << "the list was passed over, not opened";
}

}  // namespace
