/*
 * Runs the delete and clear commands against the list box, the playlist and the playing song,
 * which the fixture shares between them. Both tests fill the list, load a row, set a selection or
 * a dialog answer, call the command, then compare rows, entries, index and play state.
 */
#include "shell/playlist_edits.h"

#include "platform/message_box.h"
#include "tests/playback/player_fixture.h"

namespace {

using PlaylistEdits = PlayerFixture;

TEST_F(PlaylistEdits, DeleteRemovesTheSelectedRowAndKeepsPlaying) {
    Fill(3);
    LoadRow(1);
    ListBox_SetCurSel(list, 1);
    DeleteSong();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1 Song 0 [0:01]", "3 Song 2 [0:01]"}));
    ASSERT_EQ(Count(thePlaylist), 2);
    EXPECT_EQ(thePlaylist.entries[1].title, "Song 2");
    // Entry 1 was current, so its removal steps the index back to 0 while the channel stays open.
    // The row after it keeps its old number 3, since a delete does not renumber.
    EXPECT_EQ(Index(thePlaylist), 0);
    EXPECT_EQ(playerState.playState, PlayState::Playing);
    EXPECT_NE(AudioEngine::LengthBytes(playerState.channel), -1);
    // The first row: no current entry afterwards. No selection: nothing happens.
    ListBox_SetCurSel(list, 0);
    DeleteSong();
    EXPECT_EQ(Index(thePlaylist), -1);
    ListBox_SetCurSel(list, -1);
    DeleteSong();
    EXPECT_EQ(Count(thePlaylist), 1);
    EXPECT_EQ(Rows(), std::vector<std::string>{"3 Song 2 [0:01]"});
}

TEST_F(PlaylistEdits, ClearAsksAndOnlyYesClears) {
    Fill(3);
    LoadRow(0);
    Answer({IDNO, {}, 0});
    ClearPlaylist();
    ASSERT_EQ(calls->dialogs.size(), 1u);
    EXPECT_EQ(calls->dialogs[0].kind, DialogKind::MessageBox);
    EXPECT_EQ(calls->dialogs[0].title, "Zolva Player");
    EXPECT_EQ(calls->dialogs[0].text, "Do you really want to clear playlist?");
    EXPECT_EQ(calls->dialogs[0].flags, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(Count(thePlaylist), 3);
    EXPECT_EQ(Rows().size(), 3u);
    EXPECT_EQ(playerState.playState, PlayState::Playing);

    // Yes also stops the song, which the No above left playing.
    Answer({IDYES, {}, 0});
    ClearPlaylist();
    EXPECT_EQ(Count(thePlaylist), 0);
    EXPECT_TRUE(Rows().empty());
    EXPECT_NE(playerState.playState, PlayState::Playing);
    EXPECT_EQ(calls->titles.back(), "No file played|");
    EXPECT_EQ(calls->states.back(), PlayState::Stopped);
}

}  // namespace
