#include "playback/file_probe.h"

#include <cmath>

#include "playback/audio_engine.h"
#include "playback/position.h"
#include "playlist/entry_text.h"
#include "playlist/playlist.h"

namespace {

constexpr unsigned kProbeFlags = BASS_STREAM_AUTOFREE | BASS_STREAM_PRESCAN | BASS_SAMPLE_SOFTWARE;

}  // namespace

std::string TagTitle(std::uint32_t probe, TagKind kind) {
    return TitleFromTag(AudioEngine::Tags(probe, kind), kind);
}

std::string LengthText(std::uint32_t probe, ProbeKind kind) {
    const std::int32_t bytes = AudioEngine::LengthBytes(probe);
    if (bytes < 0) {
        return std::string(kUnknownLength);  // no channel, or one the engine cannot measure
    }
    double seconds = 0;
    if (kind == ProbeKind::stream) {
        seconds = bytes / static_cast<double>(BytesPerSecond(probe));
    } else {
        seconds = std::trunc(AudioEngine::BytesToSeconds(probe, bytes));
    }
    return LengthTextForSeconds(seconds);
}

FileProbe ProbeFile(const std::string& path) {
    FileProbe found;
    std::uint32_t probe = AudioEngine::OpenStreamFile(path, kProbeFlags);
    if (probe != 0) {
        found.tagTitle = TagTitle(probe, TagKind::Id3);
        found.length = LengthText(probe, ProbeKind::stream);
    } else {
        probe = AudioEngine::LoadMusicFile(path, kProbeFlags);
        found.tagTitle = TagTitle(probe, TagKind::MusicName);
        found.length = LengthText(probe, ProbeKind::music);
    }
    // Each probe is released at once: adding thousands of files must not hold thousands of
    // open decoders and files.
    AudioEngine::FreeChannel(probe);
    return found;
}

void MakeEntry(const std::string& path, const std::string& given) {
    // The current entry must exist before this call, since it is dereferenced at once.
    PlaylistEntry& entry = *CurrentEntry(thePlaylist);
    entry.file = path;
    const FileProbe probe = ProbeFile(path);
    entry.length = probe.length;
    entry.title = EntryTitle(path, given, probe.tagTitle);
}
