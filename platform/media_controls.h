#pragma once
// The desktop's media controls: the player on the session bus as an MPRIS 2 media player, so that
// panels, lock screens and media keys can show and drive it.
//
// Nothing here acts on the player. A call from the bus (a method, or a write of Volume,
// LoopStatus, Shuffle or Rate) is only queued as a MediaRequest and answered at once, and the
// program takes the requests one at a time when it is ready (TakeMediaRequest). A call that
// cannot be carried out is refused with a D-Bus error and queues nothing: arguments or a value of
// the wrong type (InvalidArgs, never converted), a value we cannot honour (a rate other than 1.0,
// looping one track, opening an address), a full queue (LimitsExceeded). What the bus reads is the
// state the program last published, but the position, which is asked of the program's source at
// the moment of the read; a publish that changes a property announces it with PropertiesChanged.
// The bus socket is served by the event processing the program already does, modal loops
// included: a Quit closes the menus and dialogs open meanwhile as Escape closes them, as a signal
// does (platform/quit_signals.h), so that the program gets to take it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

enum class MediaStatus { Stopped, Playing, Paused };

// The track the metadata describes; an empty trackId means there is none.
struct MediaTrack {
    std::string trackId;                // a D-Bus object path, unique per track
    std::string title;                  // UTF-8
    std::string url;                    // a file:// address
    std::int64_t lengthMicroseconds{};  // 0: unknown, left out of the metadata
    bool operator==(const MediaTrack&) const = default;
};

// Every property of the player interface that may change, but the position.
struct MediaState {
    MediaStatus status = MediaStatus::Stopped;
    MediaTrack track;
    double volume = 0.0;  // 0.0 to 1.0
    bool loopPlaylist = false;
    bool shuffle = false;
    bool canGoNext = false;
    bool canGoPrevious = false;
    bool canPlay = false;
    bool canPause = false;
    bool canSeek = false;
    bool operator==(const MediaState&) const = default;
};

enum class MediaRequestKind {
    Raise,
    Quit,
    Play,
    Pause,
    PlayPause,
    Stop,
    Next,
    Previous,
    Seek,         // microseconds: the offset from the current position
    SetPosition,  // trackId and microseconds: a position in that track
    SetVolume,    // volume, as the client gave it (a number, maybe outside 0.0 to 1.0)
    SetLoop,      // on: LoopStatus "Playlist"; off: "None"
    SetShuffle,   // on
};

struct MediaRequest {
    MediaRequestKind kind = MediaRequestKind::PlayPause;
    std::int64_t microseconds = 0;
    std::string trackId;
    double volume = 0.0;
    bool on = false;
};

// What the player says of itself on the bus.
struct MediaPlayerInfo {
    std::string busName;       // the last part of org.mpris.MediaPlayer2.<busName>
    std::string identity;      // Identity, the name a panel shows
    std::string desktopEntry;  // DesktopEntry: the desktop file's name without ".desktop"
};

// The session bus's address: the environment's DBUS_SESSION_BUS_ADDRESS when set, else the
// user's bus socket in XDG_RUNTIME_DIR when there is one; empty when there is no session bus.
// Arguments are the two environment values, nullptr when unset. No bus is ever started.
std::string SessionBusAddress(const char* busAddress, const char* runtimeDir);

// Connects to the session bus, offers the two interfaces at /org/mpris/MediaPlayer2 and takes
// org.mpris.MediaPlayer2.<busName>, or org.mpris.MediaPlayer2.<busName>.instance<pid> when
// another program holds that name. False, quietly and at once, when there is no session bus or it
// refuses us; the program then runs as it would without one. Once; later calls do nothing.
bool StartMediaControls(const MediaPlayerInfo& info);
// Gives the name back and leaves the bus. Requests still waiting are dropped.
void StopMediaControls();
// True between a successful start and the stop.
bool MediaControlsActive();
// The well-known name taken on the bus; empty when not active.
std::string MediaControlsBusName();

// The state the bus reads from now on; what differs from the previous one is announced.
void PublishMediaState(const MediaState& state);
// Where playback is now, in microseconds, for the bus's reads of the position (never announced:
// clients read it when they need it). Without a source the position reads 0.
using MediaPositionSource = std::int64_t (*)();
void SetMediaPositionSource(MediaPositionSource source);
// Tells the bus's clients that the position jumped (the Seeked signal).
void AnnounceSeek(std::int64_t microseconds);

// At most this many requests wait; a call that finds them all taken is refused.
inline constexpr std::size_t kMostMediaRequestsWaiting = 64;
// The oldest waiting request, taken from the queue; nothing when none waits.
std::optional<MediaRequest> TakeMediaRequest();
// True while a request waits to be taken.
bool MediaRequestWaiting();
// Queues a request as a call from the bus would (for tests); false, queuing nothing, when the
// queue is full.
bool PostMediaRequest(const MediaRequest& request);
