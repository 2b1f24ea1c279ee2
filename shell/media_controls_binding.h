#pragma once
// The player behind the desktop's media controls: what the bus shows is derived from PlayerState
// and the playlist once per tick. Each request from the bus names a row of the command table
// (shell/dispatch.cpp), run at the tick's dispatch step, so that screen and sound follow as after
// a click.

#include <cstdint>
#include <string>

#include "platform/media_controls.h"
#include "playback/player_state.h"
#include "playlist/playlist.h"

// The desktop file's name, without ".desktop".
inline constexpr char kDesktopId[] = "org.zolva.Player";

// Volume 0-100 as the bus gives it, 0.0-1.0; 0 while muted, as `volume` is then.
double MediaVolume(int volume);
// A volume from the bus as 0-100: clamped to 0.0-1.0, rounded to the nearest; -1 when it is no
// number.
int VolumeFromMedia(double value);
MediaStatus MediaStatusOf(PlayState state);
// A file's address: an absolute path as it is, a relative one within currentFolder.
std::string TrackUrl(const std::string& file, const std::string& currentFolder);
// The metadata of an entry, loaded or to be played; number gives it an id of its own.
MediaTrack MediaTrackOf(const PlaylistEntry& entry, unsigned number,
                        std::int64_t lengthMicroseconds, const std::string& currentFolder);

// What the bus is shown now; while stopped, the track is the entry Play would start.
MediaState MediaStateNow();

// At start-up: onto the session bus when there is one (quietly not, when there is none).
void OpenMediaControls();
// A seek to a position in the track the bus was shown; a request for another track, or for a
// position outside the track, does nothing.
void SeekInTrack(const std::string& trackId, std::int64_t microseconds);
// At the end of the tick's dispatch step: tells the bus what changed since the last tick (a
// snapshot compared, no polling of the bus).
void UpdateMediaControls();
// At shutdown.
void CloseMediaControls();
