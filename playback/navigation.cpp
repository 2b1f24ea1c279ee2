/*
 * Chooses the row to play and passes it to the loader and the list display. Sequential moves step
 * the playlist's own index first and copy it into playerState.currentRow; random picks hand a
 * drawn row straight to PlayRow. NextSong and PreviousSong wrap round whatever the loop switch
 * says, while AdvanceAtEnd obeys it.
 */
#include "playback/navigation.h"

#include <random>

#include "platform/system.h"
#include "playback/player_state.h"
#include "playback/skin_hooks.h"
#include "playback/transport.h"
#include "playlist/playlist.h"

namespace {

bool PlayingOrPaused() {
    return (playerState.playing == 1 && playerState.paused == 0) ||
           (playerState.playing == 0 && playerState.paused == 1);
}

// Picks the row, loads it and selects it.
void PlayRow(int row) {
    playerState.currentRow = row;
    LoadRow(playerState.currentRow);
    SelectRow(playerState.currentRow);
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
    if (playerState.randomOrder == 1) {
        PlayRow(RandomRow(count));
    } else if (Index(thePlaylist) == count - 1) {
        ToFirst(thePlaylist);
        PlayRow(Index(thePlaylist));
    } else {
        ToNext(thePlaylist);
        playerState.currentRow = Index(thePlaylist);
        // A plain step loads the row only while playing or paused; when stopped it just moves the
        // selection. The wrap above loads in either case.
        if (PlayingOrPaused()) {
            LoadRow(playerState.currentRow);
        }
        SelectRow(playerState.currentRow);
    }
}

void PreviousSong() {
    const int count = Count(thePlaylist);
    if (count <= 0) {
        return;
    }
    if (playerState.randomOrder == 1) {
        PlayRow(RandomRow(count));
    } else if (Index(thePlaylist) != 0) {
        ToPrevious(thePlaylist);
        playerState.currentRow = Index(thePlaylist);
        if (PlayingOrPaused()) {
            LoadRow(playerState.currentRow);
        }
        SelectRow(playerState.currentRow);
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
    // Looping is tested before random order, so with both on the last row leads back to the first
    // instead of to a drawn one.
    if (playerState.loopPlaylist == 1 && Index(thePlaylist) == count - 1) {
        ToFirst(thePlaylist);
        PlayRow(Index(thePlaylist));
    } else if (playerState.randomOrder == 1) {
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
    playerState.randomOrder = playerState.randomOrder == 1 ? 0 : 1;
}

void ToggleLoop() {
    playerState.loopPlaylist = playerState.loopPlaylist == 1 ? 0 : 1;
    ShowLoopButtons(playerState.loopPlaylist == 1);
}
