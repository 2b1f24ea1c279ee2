/*
 * Defines the single record, shared as a const reference and writable accessor.
 */
#include "playback/player_state.h"

#include "playback/player_state_writer.h"

namespace {

PlayerState record;

}  // namespace

const PlayerState& playerState = record;

PlayerState& WritablePlayerState() {
    return record;
}
