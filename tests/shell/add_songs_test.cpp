/*
 * Runs the two add commands, for files and for a folder, against the player fixture: a test queues
 * the dialog's answer, calls the command, then compares the list box rows, the selection and the
 * playlist cursor. The cursor (current entry) and the list box selection are separate states, and
 * several tests set them apart to see which one a command uses or changes. The alias AddSongs
 * hides the function of that name, hence the calls written ::AddSongs().
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/file_dialog.h"
#include "shell/add_songs.h"

#include "playback/transport.h"
#include "tests/playback/player_fixture.h"

namespace {

using AddSongs = PlayerFixture;

TEST_F(AddSongs, ChosenFilesGoAfterTheCurrentEntryAndTheSelectionIsKept) {
    Fill(5);
    // Cursor and selection differ on purpose: the new songs land behind row 1, the cursor, and not
    // behind row 3, the selection.
    ToRow(thePlaylist, 1);
    ListBox_SetCurSel(list, 3);
    Answer({0, {Fixture("song.mtm"), Fixture("mp3_id3v1.mp3")}, 0});
    ::AddSongs();
    // Asserted, since the next line indexes the recorded dialogs.
    ASSERT_EQ(calls->dialogs.size(), 1u);
    const DialogRequest& asked = calls->dialogs[0];
    EXPECT_EQ(asked.kind, DialogKind::OpenFile);
    EXPECT_EQ(asked.title, "Select audio files to add");
    EXPECT_EQ(asked.filter,
              "All Supported Formats| *.wav;*.mp3;*.ogg;*.mo3;*.xm;*.it;*.s3m;*.mtm;*.mod");
    EXPECT_NE(asked.flags & OFN_ALLOWMULTISELECT, 0u);
    EXPECT_EQ(Rows(),
              (std::vector<std::string>{"1 Song 0 [0:01]", "2 Song 1 [0:01]",
                                        "3 Zolva MTM Tune [0:02]", "4 Zolva Test Tune [0:02]",
                                        "5 Song 2 [0:01]", "6 Song 3 [0:01]", "7 Song 4 [0:01]"}));
    // The selection is kept by row number, not by song: row 3 held "Song 3" before and now holds
    // the second added file.
    EXPECT_EQ(ListBox_GetCurSel(list), 3);
    EXPECT_EQ(Index(thePlaylist), 6);  // after the refresh the cursor rests on the last entry
}

TEST_F(AddSongs, WithNoSelectionTheFirstRowIsSelectedEvenWhenCancelled) {
    Fill(2);
    ToRow(thePlaylist, 1);
    // An answer without files stands for a cancelled dialog.
    Answer({0, {}, 0});
    ::AddSongs();
    EXPECT_EQ(Rows().size(), 2u);
    // Nothing was added, yet the selection goes from none to row 0 and the cursor follows it from
    // 1 to 0, so that is also the row to play.
    EXPECT_EQ(ListBox_GetCurSel(list), 0);
    EXPECT_EQ(Index(thePlaylist), 0);
    EXPECT_EQ(RowToPlay(), 0);
}

TEST_F(AddSongs, TheRefillRenumbersEveryRowToTheDigitsOfTheCount) {
    Fill(9);
    EXPECT_EQ(Rows().front(), "1 Song 0 [0:01]");
    ToLast(thePlaylist);
    Insert(thePlaylist) = {"/m/track01.mp3", "", "0:07"};
    // With ten entries, row 3 is neither the first nor the last, so a redraw that left the cursor
    // at either end would show.
    ToRow(thePlaylist, 3);
    EmptyList();
    RefillList();
    EXPECT_EQ(Index(thePlaylist), 3) << "drawing the list does not move the current entry";
    const std::vector<std::string> rows = Rows();
    ASSERT_EQ(rows.size(), 10u);
    // The tenth entry makes the count two digits long, so rows drawn earlier as "1" must be
    // redrawn as "01".
    EXPECT_EQ(rows.front(), "01 Song 0 [0:01]");
    EXPECT_EQ(rows.back(), "10 track01.mp3 [0:07]");
}

TEST_F(AddSongs, AFolderAddAsksForAFolderAndRefills) {
    namespace fs = std::filesystem;
    const fs::path folder =
        fs::path(::testing::TempDir()) / ("zolva_add_folder_dialog_" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy_file(Fixture("song.xm"), folder / "a.xm");
    // The content is a real module, so only the extension can keep this file out.
    fs::copy_file(Fixture("song.xm"), folder / "b.txt");
    Fill(1);
    Answer({0, {folder.string()}, 0});  // the dialog gives the folder without a trailing "/"
    AddFolder();
    ASSERT_EQ(calls->dialogs.size(), 1u);
    EXPECT_EQ(calls->dialogs[0].kind, DialogKind::Folder);
    EXPECT_EQ(calls->dialogs[0].title, "Add folder");
    EXPECT_EQ(Rows(),
              (std::vector<std::string>{"1 Song 0 [0:01]", "2  Zolva  XM Tune      [0:04]"}));
    // The folder and the file name are joined with one "/", although the dialog's answer had none
    // at its end.
    EXPECT_EQ(thePlaylist.entries[1].file, folder.string() + "/a.xm");
    // Unlike adding files, adding a folder leaves the list without a selection.
    EXPECT_EQ(ListBox_GetCurSel(list), -1);
    Answer({0, {}, 0});
    AddFolder();
    EXPECT_EQ(Count(thePlaylist), 2);
    fs::remove_all(folder);
}

TEST_F(AddSongs, AFolderAddTakesListedExtensionsInSearchOrder) {
    namespace fs = std::filesystem;
    const fs::path folder =
        fs::path(::testing::TempDir()) / ("zolva_add_folder_" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "five");
    fs::create_directories(folder / "six.mod");  // a folder named like a song is added too
    // The extension is compared without regard to case. The files are created in another order
    // than the expected one, which follows their names: one, six, three, two.
    fs::copy_file(Fixture("mp3_id3v1.mp3"), folder / "one.MP3");
    fs::copy_file(Fixture("song.xm"), folder / "two.xm");
    fs::copy_file(Fixture("song.it"), folder / "three.it");
    std::ofstream(folder / "four.txt") << "text";
    std::ofstream(folder / "mp3") << "no dot";
    std::ofstream(folder / "seven.Mp3x") << "not listed";

    // An entry already present shows that the folder's files go behind it; its empty title is the
    // first one expected below.
    Insert(thePlaylist).file = "first";
    ASSERT_TRUE(AddFolderFiles(folder.string() + "/"));
    std::vector<std::string> titles;
    for (const PlaylistEntry& entry : thePlaylist.entries) {
        titles.push_back(entry.title);
    }
    // The folder six.mod has no tag to read, so its title is its name.
    EXPECT_EQ(titles, (std::vector<std::string>{"", "Zolva Test Tune", "six.mod", "Zolva IT Tune",
                                                " Zolva  XM Tune     "}));
    EXPECT_EQ(thePlaylist.entries[2].file, folder.string() + "/six.mod");
    EXPECT_EQ(Index(thePlaylist), 4);
    // A folder that cannot be found gives false and leaves the playlist as it was.
    EXPECT_FALSE(AddFolderFiles(folder.string() + "/missing/"));
    EXPECT_EQ(Count(thePlaylist), 5);
    fs::remove_all(folder);
}

}  // namespace
