#include "shell/media_controls_binding.h"

#include <cmath>

#include "platform/system.h"
#include "playback/navigation.h"
#include "playback/position.h"
#include "playback/transport.h"
#include "playback/volume.h"
#include "playlist/file_uri.h"
#include "shell/window_arrangement.h"
#include "skin/image_button.h"
#include "skin/windows.h"

namespace {

constexpr char kTrackIdPrefix[] = "/org/zolva/Player/Track/";

// What the binding keeps between ticks: the load the metadata describes, and the seeks seen.
struct Binding {
    std::uint32_t loadedChannel = 0;
    std::string loadedPath;
    unsigned loads = 0;
    int bytesPerSecond = 0;
    MediaTrack track;
    unsigned seeksSeen = 0;
};
Binding binding;

// The entry a load took: the current one right after LoadRow, else one with that path.
PlaylistEntry LoadedEntry() {
    const PlaylistEntry* current = CurrentEntry(thePlaylist);
    if (current != nullptr && current->file == playerState.currentPath) {
        return *current;
    }
    for (const PlaylistEntry& entry : thePlaylist.entries) {
        if (entry.file == playerState.currentPath) {
            return entry;
        }
    }
    return {playerState.currentPath, FilePart(playerState.currentPath), ""};
}

// Notes a new load (LoadRow gives a new channel, or a new path when no channel opened).
bool TakeNewLoad() {
    if (playerState.channel == binding.loadedChannel &&
        playerState.currentPath == binding.loadedPath) {
        return false;
    }
    binding.loadedChannel = playerState.channel;
    binding.loadedPath = playerState.currentPath;
    ++binding.loads;
    binding.bytesPerSecond = BytesPerSecond(playerState.channel);
    binding.track =
        playerState.currentPath.empty()
            ? MediaTrack{}
            : MediaTrackOf(LoadedEntry(), binding.loads,
                           BytesToMicroseconds(playerState.trackLength, binding.bytesPerSecond),
                           GetCurrentDirectory());
    return true;
}

std::int64_t PositionMicroseconds() {
    if (MediaStatusOf(playerState.playState) == MediaStatus::Stopped) {
        return 0;
    }
    return BytesToMicroseconds(playerState.positionBytes, binding.bytesPerSecond);
}

}  // namespace

MediaState MediaStateNow() {
    MediaState state;
    state.status = MediaStatusOf(playerState.playState);
    // A cleared playlist has no track to show, whatever was loaded last.
    state.track = Count(thePlaylist) > 0 ? binding.track : MediaTrack{};
    state.volume = MediaVolume(playerState.volume);
    state.loopPlaylist = playerState.loopPlaylist;
    state.shuffle = playerState.randomOrder;
    const bool entries = Count(thePlaylist) > 0;
    state.canGoNext = entries;
    state.canGoPrevious = entries;
    state.canPlay = entries;
    state.canPause = state.status != MediaStatus::Stopped;
    // As with the fader, only a playing track is sought.
    state.canSeek = state.status == MediaStatus::Playing && state.track.lengthMicroseconds > 0;
    return state;
}

namespace {

// A seek to a time in the playing track; past its end the next song starts, as the bus asks.
void SeekToMicroseconds(std::int64_t target) {
    if (!IsPlaying() || binding.bytesPerSecond <= 0) {
        return;
    }
    if (target < 0) {
        target = 0;
    }
    if (target > binding.track.lengthMicroseconds) {
        NextSong();
        return;
    }
    const double bytes = static_cast<double>(target) * binding.bytesPerSecond / 1e6;
    SeekTo(static_cast<std::int32_t>(bytes));
}

void SetPositionOf(const MediaRequest& request) {
    if (request.trackId != binding.track.trackId || request.microseconds < 0 ||
        request.microseconds > binding.track.lengthMicroseconds) {
        return;
    }
    SeekToMicroseconds(request.microseconds);
}

void SetShuffle(bool on) {
    if (playerState.randomOrder == on) {
        return;
    }
    ToggleRandom();
    // The button shows its flag as after a click on it: the on picture, or the normal one.
    ShowToggleSlot(ControlById(ControlId::Random), playerState.randomOrder);
}

}  // namespace

double MediaVolume(int volume) {
    return volume / 100.0;
}

int VolumeFromMedia(double value) {
    if (std::isnan(value)) {
        return -1;
    }
    const double clamped = value < 0.0 ? 0.0 : (value > 1.0 ? 1.0 : value);
    return static_cast<int>(std::lround(clamped * 100.0));
}

MediaStatus MediaStatusOf(PlayState state) {
    switch (state) {
        case PlayState::Playing:
            return MediaStatus::Playing;
        case PlayState::Paused:
            return MediaStatus::Paused;
        case PlayState::Stopped:
            break;
    }
    return MediaStatus::Stopped;
}

std::string TrackUrl(const std::string& file, const std::string& currentFolder) {
    if (!file.empty() && file.front() == '/') {
        return FileUri(file);
    }
    std::string relative = file;
    if (relative.starts_with("./")) {
        relative.erase(0, 2);
    }
    const std::string folder =
        currentFolder.empty() || currentFolder.back() == '/' ? currentFolder : currentFolder + "/";
    return FileUri(folder + relative);
}

MediaTrack MediaTrackOf(const PlaylistEntry& entry, unsigned loadNumber,
                        std::int64_t lengthMicroseconds, const std::string& currentFolder) {
    MediaTrack track;
    track.trackId = kTrackIdPrefix + std::to_string(loadNumber);
    track.title = entry.title.empty() ? FilePart(entry.file) : entry.title;
    track.url = TrackUrl(entry.file, currentFolder);
    track.lengthMicroseconds = lengthMicroseconds;
    return track;
}

std::int64_t BytesToMicroseconds(std::int64_t bytes, int bytesPerSecond) {
    if (bytes < 0 || bytesPerSecond <= 0) {
        return 0;
    }
    return static_cast<std::int64_t>(static_cast<double>(bytes) * 1e6 / bytesPerSecond);
}

void OpenMediaControls() {
    binding = Binding{};
    binding.seeksSeen = seekCount;
    StartMediaControls({"zolva", "Zolva Player", kDesktopId});
}

// Runs the command of the oldest waiting request, if any.
static void RunMediaRequest() {
    const std::optional<MediaRequest> request = TakeMediaRequest();
    if (!request) {
        return;
    }
    switch (request->kind) {
        case MediaRequestKind::Raise:
            SetNormalState(skinWindows.main);  // as the tray icon's click
            break;
        case MediaRequestKind::Quit:
            ShutdownPlayback();
            break;
        case MediaRequestKind::Play:
            if (!IsPlaying()) {
                PlayPause();
            }
            break;
        case MediaRequestKind::Pause:
            if (IsPlaying()) {
                PlayPause();
            }
            break;
        case MediaRequestKind::PlayPause:
            PlayPause();
            break;
        case MediaRequestKind::Stop:
            StopPlayback();
            break;
        case MediaRequestKind::Next:
            NextSong();
            break;
        case MediaRequestKind::Previous:
            PreviousSong();
            break;
        case MediaRequestKind::Seek:
            SeekToMicroseconds(PositionMicroseconds() + request->microseconds);
            break;
        case MediaRequestKind::SetPosition:
            SetPositionOf(*request);
            break;
        case MediaRequestKind::SetVolume: {
            const int volume = VolumeFromMedia(request->volume);
            if (volume >= 0) {
                SetVolume(volume);
            }
            break;
        }
        case MediaRequestKind::SetLoop:
            if (playerState.loopPlaylist != request->on) {
                ToggleLoop();
            }
            break;
        case MediaRequestKind::SetShuffle:
            SetShuffle(request->on);
            break;
    }
}

// The bus learns what changed since the last tick.
static void UpdateMediaControls() {
    // Loads are followed even off the bus, so that requests posted by the program's own tests
    // seek within the right track.
    const bool newLoad = TakeNewLoad();
    if (!MediaControlsActive()) {
        binding.seeksSeen = seekCount;
        return;
    }
    PublishMediaState(MediaStateNow());
    // A track loaded in this tick has not had its position read yet.
    const std::int64_t position = newLoad ? 0 : PositionMicroseconds();
    if (seekCount != binding.seeksSeen) {
        binding.seeksSeen = seekCount;
        AnnounceSeek(position);
    } else {
        PublishMediaPosition(position);
    }
}

void DispatchMediaControls() {
    RunMediaRequest();
    UpdateMediaControls();
}

void CloseMediaControls() {
    StopMediaControls();
}
