/*
 * Drives the next, previous, random and end-of-track commands against a real playlist and list
 * box, then checks the cursor, the selection and whether a row was loaded. A table covers the
 * outcomes that are fixed in advance, and separate tests cover random rows, the stop after the
 * last track and the two toggles. Loads are not observed directly: the recorded knob calls stand
 * for them, so the record has to be emptied before each case.
 */
#include "playback/navigation.h"

#include <functional>

#include "player_fixture.h"

namespace {

using Navigation = PlayerFixture;

enum class State { stopped, playing, paused };
// Has to differ from -1, which some cases expect to be handed to LoadRow as a row.
constexpr int kNotLoaded = -2;

struct NavigationCase {
    const char* name;
    void (*command)();
    int count;
    int current;
    State state;
    int randomOrder;
    int loopPlaylist;
    int index;     // cursor afterwards
    int loaded;    // row handed to LoadRow, or kNotLoaded
    int selected;  // list selection afterwards
};

TEST_F(Navigation, CommandsMoveTheCursorLoadAndSelectByTheirRules) {
    // From row 0 of 3 while stopped, next only moves to row 1; from row 2 it wraps to row 0 and
    // also loads it. At the end of the last track loop wins over random, so the result is row 0.
    // The other random cases use one entry, which leaves a single possible row.
    const NavigationCase cases[] = {
        {"next, empty", NextSong, 0, -1, State::playing, 0, 0, -1, kNotLoaded, -1},
        {"next, stopped, middle", NextSong, 3, 0, State::stopped, 0, 0, 1, kNotLoaded, 1},
        {"next, playing", NextSong, 3, 0, State::playing, 0, 0, 1, 1, 1},
        {"next, paused", NextSong, 3, 1, State::paused, 0, 0, 2, 2, 2},
        {"next, stopped, last wraps and plays", NextSong, 3, 2, State::stopped, 0, 0, 0, 0, 0},
        {"next, no current entry", NextSong, 3, -1, State::stopped, 0, 0, 0, kNotLoaded, 0},
        {"next, one entry", NextSong, 1, 0, State::stopped, 0, 0, 0, 0, 0},
        {"next, random, one entry", NextSong, 1, -1, State::stopped, 1, 0, 0, 0, 0},
        {"previous, empty", PreviousSong, 0, -1, State::playing, 0, 0, -1, kNotLoaded, -1},
        {"previous, stopped", PreviousSong, 3, 2, State::stopped, 0, 0, 1, kNotLoaded, 1},
        {"previous, playing", PreviousSong, 3, 2, State::playing, 0, 0, 1, 1, 1},
        {"previous, first wraps and plays", PreviousSong, 3, 0, State::stopped, 0, 0, 2, 2, 2},
        {"previous, no current, playing", PreviousSong, 3, -1, State::playing, 0, 0, -1, -1, -1},
        {"previous, no current, stopped", PreviousSong, 3, -1, State::stopped, 0, 0, -1, kNotLoaded,
         -1},
        {"previous, one entry", PreviousSong, 1, 0, State::stopped, 0, 0, 0, 0, 0},
        {"random song, empty", RandomSong, 0, -1, State::playing, 0, 0, -1, 0, -1},
        {"end, middle", AdvanceAtEnd, 3, 1, State::stopped, 0, 0, 2, 2, 2},
        {"end, last, loop", AdvanceAtEnd, 3, 2, State::stopped, 0, 1, 0, 0, 0},
        {"end, last, loop and random", AdvanceAtEnd, 3, 2, State::stopped, 1, 1, 0, 0, 0},
        {"end, last, no loop", AdvanceAtEnd, 3, 2, State::stopped, 0, 0, 2, kNotLoaded, -1},
        {"end, empty, loop", AdvanceAtEnd, 0, -1, State::stopped, 0, 1, -1, -1, -1},
        {"end, empty", AdvanceAtEnd, 0, -1, State::stopped, 0, 0, -1, kNotLoaded, -1},
        {"end, random, one entry", AdvanceAtEnd, 1, 0, State::stopped, 1, 0, 0, 0, 0},
    };
    for (const NavigationCase& c : cases) {
        Reset();
        Fill(c.count);
        // Comes after Fill, which moves the cursor itself while inserting.
        ToRow(thePlaylist, c.current);
        // Only the state is set; no track is started, so the commands see the flag with no sound
        // behind it.
        WritablePlayerState().playState = c.state == State::playing  ? PlayState::Playing
                                          : c.state == State::paused ? PlayState::Paused
                                                                     : PlayState::Stopped;
        WritablePlayerState().randomOrder = c.randomOrder == 1;
        WritablePlayerState().loopPlaylist = c.loopPlaylist == 1;
        c.command();
        EXPECT_EQ(Index(thePlaylist), c.index) << c.name;
        EXPECT_EQ(ListBox_GetCurSel(list), c.selected) << c.name;
        if (c.loaded == kNotLoaded) {
            EXPECT_EQ(calls->knobs.size(), 0u) << c.name;
        } else {
            // Exactly one knob call means exactly one load; a second load of the same row would
            // fail here.
            EXPECT_EQ(calls->knobs.size(), 1u) << c.name;
            // A load of row -1, or of row 0 in an empty list, has no entry to compare with, so for
            // these the knob call is the whole check.
            const bool valid = c.loaded >= 0 && c.loaded < c.count;
            if (valid) {
                EXPECT_EQ(Index(thePlaylist), c.loaded) << c.name;
                EXPECT_EQ(playerState.currentPath, thePlaylist.entries[c.loaded].file) << c.name;
                EXPECT_EQ(playerState.playState, PlayState::Playing) << c.name;
            }
        }
    }
}

TEST_F(Navigation, RandomRowsStayInsideTheList) {
    // An empty range gives 0, not -1, which is why the empty random case expects row 0.
    EXPECT_EQ(RandomRow(0), 0);
    std::vector<int> seenRows(5, 0);
    for (int i = 0; i < 200; ++i) {
        const int row = RandomRow(5);
        ASSERT_GE(row, 0);
        ASSERT_LT(row, 5);
        ++seenRows[static_cast<size_t>(row)];
    }
    // With even draws a given row is missed 200 times running with a chance of 0.8^200, about
    // 4e-20, so a failure here is not bad luck.
    for (int hits : seenRows) {
        EXPECT_GT(hits, 0);
    }
    Fill(4);
    WritablePlayerState().randomOrder = true;
    NextSong();
    EXPECT_GE(Index(thePlaylist), 0);
    EXPECT_LT(Index(thePlaylist), 4);
    EXPECT_EQ(ListBox_GetCurSel(list), Index(thePlaylist));
    // The player was stopped, yet next in random order starts playing, unlike a plain step to a
    // middle row.
    EXPECT_EQ(playerState.playState, PlayState::Playing);
}

TEST_F(Navigation, TheLastTrackEndingWithoutLoopStopsThePlayer) {
    Fill(2);
    // Row 1 is the last of two, so there is no following row to go on to.
    LoadRow(1);
    EndPlaying();  // as the end-of-track test leaves it
    AdvanceAtEnd();
    EXPECT_EQ(calls->states.back(), PlayState::Stopped);
    EXPECT_NE(playerState.playState, PlayState::Playing);
    EXPECT_NE(playerState.playState, PlayState::Paused);
    // A length of -1 shows the channel was released, not just silenced.
    EXPECT_EQ(AudioEngine::LengthBytes(playerState.channel), -1);
}

TEST_F(Navigation, TogglesFlipTheirFlagAndLoopShowsBothButtons) {
    ToggleRandom();
    EXPECT_TRUE(playerState.randomOrder);
    ToggleRandom();
    EXPECT_FALSE(playerState.randomOrder);
    ToggleLoop();
    ToggleLoop();
    EXPECT_FALSE(playerState.loopPlaylist);
    EXPECT_EQ(calls->loops, (std::vector<bool>{true, false}));
}

}  // namespace
