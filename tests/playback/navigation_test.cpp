#include "playback/navigation.h"

#include <functional>

#include "player_fixture.h"

namespace {

using Navigation = PlayerFixture;

enum class State { stopped, playing, paused };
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
        ToRow(thePlaylist, c.current);
        playerState.playing = c.state == State::playing ? 1 : 0;
        playerState.paused = c.state == State::paused ? 1 : 0;
        playerState.randomOrder = c.randomOrder;
        playerState.loopPlaylist = c.loopPlaylist;
        playerState.currentRow = 99;
        c.command();
        EXPECT_EQ(Index(thePlaylist), c.index) << c.name;
        EXPECT_EQ(ListBox_GetCurSel(list), c.selected) << c.name;
        if (c.loaded == kNotLoaded) {
            EXPECT_EQ(calls->knobs.size(), 0u) << c.name;
        } else {
            EXPECT_EQ(calls->knobs.size(), 1u) << c.name;
            EXPECT_EQ(playerState.currentRow, c.loaded) << c.name;
            const bool valid = c.loaded >= 0 && c.loaded < c.count;
            if (valid) {
                EXPECT_EQ(playerState.currentPath, thePlaylist.entries[c.loaded].file) << c.name;
                EXPECT_EQ(playerState.playing, 1) << c.name;
            }
        }
    }
}

TEST_F(Navigation, RandomRowsStayInsideTheList) {
    EXPECT_EQ(RandomRow(0), 0);
    std::vector<int> seenRows(5, 0);
    for (int i = 0; i < 200; ++i) {
        const int row = RandomRow(5);
        ASSERT_GE(row, 0);
        ASSERT_LT(row, 5);
        ++seenRows[static_cast<size_t>(row)];
    }
    for (int hits : seenRows) {
        EXPECT_GT(hits, 0);
    }
    Fill(4);
    playerState.randomOrder = 1;
    NextSong();
    EXPECT_GE(playerState.currentRow, 0);
    EXPECT_LT(playerState.currentRow, 4);
    EXPECT_EQ(ListBox_GetCurSel(list), playerState.currentRow);
    EXPECT_EQ(playerState.playing, 1);
}

TEST_F(Navigation, TheLastTrackEndingWithoutLoopStopsThePlayer) {
    Fill(2);
    LoadRow(1);
    playerState.playing = 0;  // as the end-of-track test leaves it
    AdvanceAtEnd();
    EXPECT_EQ(calls->pictures.back(), kPictureStopped);
    EXPECT_EQ(playerState.playing, 0);
    EXPECT_EQ(playerState.paused, 0);
    EXPECT_EQ(AudioEngine::LengthBytes(playerState.channel), -1);
}

TEST_F(Navigation, TogglesFlipTheirFlagAndLoopShowsBothButtons) {
    ToggleRandom();
    EXPECT_EQ(playerState.randomOrder, 1);
    ToggleRandom();
    EXPECT_EQ(playerState.randomOrder, 0);
    ToggleLoop();
    ToggleLoop();
    EXPECT_EQ(playerState.loopPlaylist, 0);
    EXPECT_EQ(calls->loops, (std::vector<bool>{true, false}));
}

}  // namespace
