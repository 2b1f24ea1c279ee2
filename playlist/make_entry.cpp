/*
 * Builds playlist entries from files and folders. MakeEntry writes into the entry under the
 * playlist's shared cursor, so its callers insert an empty entry just before it. AddSongs and
 * AddFolder ask for a choice and pass it to AddSongFiles and AddFolderOf, which add the entries
 * and then rebuild the list box from the playlist. HasListedExtension filters what a folder adds;
 * files picked one by one skip that test.
 */
#include "playlist/make_entry.h"

#include <cmath>

#include "platform/directory_search.h"
#include "platform/file_dialog.h"
#include "platform/folder_dialog.h"
#include "platform/text_encoding.h"
#include "playback/audio_engine.h"
#include "playback/player_state.h"
#include "playback/position.h"
#include "playlist/entry_text.h"
#include "playlist/list_window.h"
#include "playlist/playlist.h"

namespace {

constexpr unsigned kProbeFlags = BASS_STREAM_AUTOFREE | BASS_STREAM_PRESCAN | BASS_SAMPLE_SOFTWARE;

}  // namespace

std::string TagTitle(std::uint32_t probe, unsigned kind) {
    return TitleFromTag(AudioEngine::BASS_ChannelGetTags(probe, kind), kind);
}

std::string LengthText(std::uint32_t probe, ProbeKind kind) {
    const std::int32_t bytes = AudioEngine::BASS_ChannelGetLength(probe);
    double seconds = 0;
    if (kind == ProbeKind::stream) {
        // For example, 1,764,000 bytes at 176,400 bytes per second make 10 seconds.
        seconds = bytes / static_cast<double>(BytesPerSecond(probe));
    } else {
        seconds = std::trunc(AudioEngine::BASS_ChannelBytes2Seconds(probe, bytes));
    }
    return LengthTextForSeconds(seconds);
}

void MakeEntry(const std::string& path, const std::string& given) {
    // Needs a current entry, since CurrentEntry gives null when the cursor is on none.
    PlaylistEntry& entry = *CurrentEntry(thePlaylist);
    entry.file = path;
    std::string tag;
    std::uint32_t probe = AudioEngine::BASS_StreamCreateFile(false, path, 0, 0, kProbeFlags);
    // A zero handle means the file did not open as a stream, so it is tried as a module instead,
    // with that format's own name tag and length measure.
    if (probe != 0) {
        tag = TagTitle(probe, kTagId3);
        entry.length = LengthText(probe, ProbeKind::stream);
    } else {
        probe = AudioEngine::BASS_MusicLoad(false, path, 0, 0, kProbeFlags, 0);
        tag = TagTitle(probe, kTagMusicName);
        entry.length = LengthText(probe, ProbeKind::music);
    }
    // Each probe is released at once: adding thousands of files must not hold thousands of
    // open decoders and files.
    AudioEngine::BASS_StreamFree(probe);
    // Tags and playlist titles are often Latin-1, and file names need not be UTF-8 either.
    if (IsBlankText(given) && IsBlankText(tag)) {
        entry.title = TextAsUtf8(FilePart(path));
    } else {
        entry.title = IsBlankText(tag) ? TextAsUtf8(given) : tag;
    }
}

bool HasListedExtension(const std::string& name) {
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) {
        return false;
    }
    // Works on a copy without the dot: "Song.v2.MP3" is compared as "mp3", and a name ending in a
    // dot matches nothing.
    std::string extension = name.substr(dot + 1);
    for (char& c : extension) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    for (const std::string& listed : extensionList) {
        if (extension == listed) {
            return true;
        }
    }
    return false;
}

bool AddFolderFiles(const std::string& folder) {
    // "*.*" finds at least "." and ".." in any folder that can be searched.
    const std::vector<FindData> names = FindFiles(folder + "*.*");
    for (const FindData& found : names) {
        if (found.fileName == "." || found.fileName == ".." ||
            !HasListedExtension(found.fileName)) {
            continue;
        }
        // Each insert lands after the entry made before it, which keeps the files in search order.
        Insert(thePlaylist);
        MakeEntry(folder + found.fileName, {});
    }
    // Tells whether the search found anything, not whether a file was added, so a searchable
    // folder without sound files still gives true.
    return !names.empty();
}

void AddSongs() {
    OpenFileName dialog;
    dialog.owner = GetDlgItem(nullptr, 0);
    dialog.title = "Select audio files to add";
    dialog.filter = "All Supported Formats| *.wav;*.mp3;*.ogg;*.mo3;*.xm;*.it;*.s3m;*.mtm;*.mod";
    dialog.flags = OFN_ALLOWMULTISELECT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
                   OFN_EXPLORER;
    dialog.maxChars = 512000;
    if (!GetOpenFileName(dialog)) {
        dialog.files.clear();
    }
    AddSongFiles(dialog.files);
}

void AddSongFiles(const std::vector<std::string>& files) {
    // Read before EmptyList, because emptying the list box loses its selection.
    const int selected = SelectedRow();
    for (const std::string& path : files) {
        Insert(thePlaylist);
        MakeEntry(path, {});
    }
    EmptyList();
    RefillList();
    if (selected == -1) {
        SelectRow(0);
        // RefillList leaves the cursor on the last entry, so it is brought back to the first to
        // match the row just selected.
        ToFirst(thePlaylist);
        playerState.currentRow = Index(thePlaylist);
    } else {
        SelectRow(selected);
    }
}

void AddFolder() {
    BrowseInfo browse;
    browse.owner = GetDlgItem(nullptr, 0);
    browse.title = "Add folder";
    browse.flags = BIF_NEWDIALOGSTYLE;
    AddFolderOf(SHBrowseForFolder(browse));
}

void AddFolderOf(std::string folder) {
    // Without this test an empty folder would become "/" below and the root would be searched.
    if (folder.empty()) {
        return;
    }
    if (folder.back() != '/') {
        folder += '/';
    }
    if (!AddFolderFiles(folder)) {
        return;
    }
    EmptyList();
    RefillList();
}
