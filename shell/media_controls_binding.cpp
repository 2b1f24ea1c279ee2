#include "shell/media_controls_binding.h"

#include <cmath>

#include "platform/system.h"
#include "playback/position.h"
#include "playback/transport.h"
#include "playlist/file_uri.h"

namespace {

constexpr char kTrackIdPrefix[] = "/org/zolva/Player/Track/";

// What the binding keeps between ticks: the load the metadata describes, the entry Play would
// start while stopped, and the seeks seen.
struct Binding {
    std::uint32_t loadedChannel = 0;
    std::string loadedPath;
    int loadedRow = -1;   // -1: the loaded file is in no row
    unsigned tracks = 0;  // track ids given so far
    int bytesPerSecond = 0;
    MediaTrack track;
    int rowToPlay = -1;
    std::string fileToPlay;
    MediaTrack trackToPlay;
    unsigned seeksSeen = 0;
};
Binding binding;

// The row a load took: the current one right after LoadRow, else one with that path; -1 for none.
int LoadedRow() {
    const PlaylistEntry* current = CurrentEntry(thePlaylist);
    if (current != nullptr && current->file == playerState.currentPath) {
        return Index(thePlaylist);
    }
    for (std::size_t row = 0; row < thePlaylist.entries.size(); ++row) {
        if (thePlaylist.entries[row].file == playerState.currentPath) {
            return static_cast<int>(row);
        }
    }
    return -1;
}

// Notes a new load (LoadRow gives a new channel, or a new path when no channel opened).
bool TakeNewLoad() {
    if (playerState.channel == binding.loadedChannel &&
        playerState.currentPath == binding.loadedPath) {
        return false;
    }
    binding.loadedChannel = playerState.channel;
    binding.loadedPath = playerState.currentPath;
    binding.loadedRow = LoadedRow();
    binding.bytesPerSecond = BytesPerSecond(playerState.channel);
    const PlaylistEntry entry =
        binding.loadedRow >= 0
            ? thePlaylist.entries[static_cast<std::size_t>(binding.loadedRow)]
            : PlaylistEntry{playerState.currentPath, FilePart(playerState.currentPath), ""};
    binding.track =
        playerState.currentPath.empty()
            ? MediaTrack{}
            : MediaTrackOf(entry, ++binding.tracks,
                           BytesToMicroseconds(playerState.trackLength, binding.bytesPerSecond),
                           GetCurrentDirectory());
    return true;
}

// While stopped the bus shows the entry Play would start: the loaded track when it is that
// entry, else the entry, under an id of its own that changes when the entry does.
void TakeRowToPlay() {
    const int row = RowToPlay();
    if (playerState.playState != PlayState::Stopped || !IsPlayableRow(row)) {
        binding.rowToPlay = -1;
        binding.fileToPlay.clear();
        binding.trackToPlay = {};
        return;
    }
    const PlaylistEntry& entry = thePlaylist.entries[static_cast<std::size_t>(row)];
    if (row == binding.rowToPlay && entry.file == binding.fileToPlay) {
        return;
    }
    binding.rowToPlay = row;
    binding.fileToPlay = entry.file;
    // An entry not loaded yet has no length to tell (0 leaves it out).
    binding.trackToPlay = row == binding.loadedRow && entry.file == binding.loadedPath
                              ? binding.track
                              : MediaTrackOf(entry, ++binding.tracks, 0, GetCurrentDirectory());
}

}  // namespace

MediaState MediaStateNow() {
    MediaState state;
    state.status = MediaStatusOf(playerState.playState);
    // A cleared playlist has no track to show, whatever was loaded last.
    if (Count(thePlaylist) > 0) {
        state.track = state.status == MediaStatus::Stopped ? binding.trackToPlay : binding.track;
    }
    state.volume = MediaVolume(playerState.volume);
    state.loopPlaylist = playerState.loopPlaylist;
    state.shuffle = playerState.randomOrder;
    const bool entries = Count(thePlaylist) > 0;
    state.canGoNext = entries;
    state.canGoPrevious = entries;
    state.canPlay = CanPlay();
    state.canPause = state.status != MediaStatus::Stopped;
    // As with the fader, only a playing track is sought.
    state.canSeek = state.status == MediaStatus::Playing && state.track.lengthMicroseconds > 0;
    return state;
}

void SeekInTrack(const std::string& trackId, std::int64_t microseconds) {
    if (trackId != binding.track.trackId || microseconds < 0 ||
        microseconds > binding.track.lengthMicroseconds) {
        return;
    }
    SeekToMicroseconds(microseconds);
}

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

MediaTrack MediaTrackOf(const PlaylistEntry& entry, unsigned number,
                        std::int64_t lengthMicroseconds, const std::string& currentFolder) {
    MediaTrack track;
    track.trackId = kTrackIdPrefix + std::to_string(number);
    track.title = entry.title.empty() ? FilePart(entry.file) : entry.title;
    track.url = TrackUrl(entry.file, currentFolder);
    track.lengthMicroseconds = lengthMicroseconds;
    return track;
}

void OpenMediaControls() {
    binding = Binding{};
    binding.seeksSeen = seekCount;
    // A menu or dialog holds the tick while the bus is still served: the position is read anew.
    SetMediaPositionSource(PlaybackMicrosecondsNow);
    StartMediaControls({"zolva", "Zolva Player", kDesktopId});
}

void UpdateMediaControls() {
    // Loads are followed even off the bus, so that requests posted by the program's own tests
    // seek within the right track.
    const bool newLoad = TakeNewLoad();
    TakeRowToPlay();
    if (!MediaControlsActive()) {
        binding.seeksSeen = seekCount;
        return;
    }
    PublishMediaState(MediaStateNow());
    if (seekCount != binding.seeksSeen) {
        binding.seeksSeen = seekCount;
        // A track loaded in this tick has not had its position read yet.
        AnnounceSeek(newLoad ? 0 : PlaybackMicroseconds());
    }
}

void CloseMediaControls() {
    StopMediaControls();
    SetMediaPositionSource(nullptr);
}
