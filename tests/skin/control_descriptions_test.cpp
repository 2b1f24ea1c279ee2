#include "skin/control_descriptions.h"

#include <gtest/gtest.h>

#include <string>

#include "playback/player_state_writer.h"
#include "playback/transport.h"
#include "playlist/playlist.h"

namespace {

// The row a screen reader hears named as playing: the cursor's while it holds the loaded file
// (songs added after it move the cursor on), else the first row that holds it.
TEST(LoadedRow, IsTheRowOfTheLoadedFileTheCursorFirst) {
    const struct {
        PlayState state;
        int cursor;
        const char* loaded;
        int row;
    } cases[] = {
        {PlayState::Stopped, 0, "a.xm", -1},  // nothing loaded
        {PlayState::Playing, 2, "a.xm", 2},   // the cursor's, though row 0 holds it too
        {PlayState::Playing, 1, "a.xm", 0},   // the cursor moved to an added song
        {PlayState::Paused, -1, "b.ogg", 1},
        {PlayState::Playing, 0, "c.mp3", -1},  // a row deleted since it was loaded
    };
    thePlaylist = {{{"a.xm", "A", "0:23"}, {"b.ogg", "B", "0:25"}, {"a.xm", "A", "0:23"}}, -1};
    for (const auto& c : cases) {
        ResetPlayerState();
        WritablePlayerState().playState = c.state;
        WritablePlayerState().currentPath = c.loaded;
        thePlaylist.current = c.cursor;
        EXPECT_EQ(LoadedRow(), c.row) << c.loaded << " with the cursor at " << c.cursor;
    }
    ResetPlayerState();
    thePlaylist = {};
}

}  // namespace
