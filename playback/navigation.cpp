#include "playback/navigation.h"

#include <random>

#include "platform/system.h"
#include "playback/player_state_writer.h"
#include "playback/skin_hooks.h"
#include "playback/transport.h"
#include "playlist/playlist.h"

namespace {

bool PlayingOrPaused() {
    return playerState.playState != PlayState::Stopped;
}

// The cursor has moved: a track that plays or is paused goes on with the new current entry, a
// stopped player only moves the selection to it.
void FollowCursor() {
    const int row = Index(thePlaylist);
    if (PlayingOrPaused()) {
        LoadRow(row);
    }
    SelectRow(row);
}

}  // namespace

int RandomRow(int count) {
    static std::mt19937 generator(GetTickCount());
    if (count <= 0) {
        return 0;
    }
    // Both bounds are included, so 5 rows draw 0 to 4; a count of 0 would make an invalid range of
    // 0 to -1.
    return std::uniform_int_distribution<int>(0, count - 1)(generator);
}

void NextSong() {
    const int count = Count(thePlaylist);
    if (count <= 0) {
        return;
    }
    if (playerState.randomOrder) {
        PlayRow(RandomRow(count));
    } else if (Index(thePlaylist) == count - 1) {
        ToFirst(thePlaylist);
        PlayRow(Index(thePlaylist));
    } else {
        ToNext(thePlaylist);
        FollowCursor();
    }
}

void PreviousSong() {
    const int count = Count(thePlaylist);
    if (count <= 0) {
        return;
    }
    if (playerState.randomOrder) {
        PlayRow(RandomRow(count));
    } else if (Index(thePlaylist) != 0) {
        ToPrevious(thePlaylist);
        FollowCursor();
    } else {
        ToLast(thePlaylist);
        PlayRow(Index(thePlaylist));
    }
}

void RandomSong() {
    PlayRow(RandomRow(Count(thePlaylist)));
}

void AdvanceAtEnd() {
    const int count = Count(thePlaylist);
    if (playerState.loopPlaylist && Index(thePlaylist) == count - 1) {
        ToFirst(thePlaylist);
        PlayRow(Index(thePlaylist));
    } else if (playerState.randomOrder) {
        PlayRow(RandomRow(count));
    } else if (count > 0) {
        if (Index(thePlaylist) == count - 1) {
            StopAndReset();
        } else {
            ToNext(thePlaylist);
            PlayRow(Index(thePlaylist));
        }
    }
}

void ToggleRandom() {
    WritablePlayerState().randomOrder = !playerState.randomOrder;
}

void ToggleLoop() {
    WritablePlayerState().loopPlaylist = !playerState.loopPlaylist;
    ShowLoop(playerState.loopPlaylist);
}
