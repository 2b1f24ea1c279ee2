#include "playback/audio_engine.h"

#include "platform/library.h"

namespace AudioEngine {
namespace {

// Every entry point the player calls, looked up once when the library is set: the main loop
// calls the engine many times a tick, and a symbol lookup costs more than most of those calls.
struct EntryPoints {
    decltype(&::BASS_Init) init = nullptr;
    decltype(&::BASS_Free) free = nullptr;
    decltype(&::BASS_StreamCreateFile) streamCreateFile = nullptr;
    decltype(&::BASS_MusicLoad) musicLoad = nullptr;
    decltype(&::BASS_ChannelPlay) channelPlay = nullptr;
    decltype(&::BASS_ChannelPause) channelPause = nullptr;
    decltype(&::BASS_ChannelStop) channelStop = nullptr;
    decltype(&::BASS_StreamFree) streamFree = nullptr;
    decltype(&::BASS_ChannelSlideAttributes) channelSlideAttributes = nullptr;
    decltype(&::BASS_ChannelSetAttributes) channelSetAttributes = nullptr;
    decltype(&::BASS_ChannelGetAttributes) channelGetAttributes = nullptr;
    decltype(&::BASS_ChannelGetInfo) channelGetInfo = nullptr;
    decltype(&::BASS_ChannelGetLength) channelGetLength = nullptr;
    decltype(&::BASS_ChannelGetPosition) channelGetPosition = nullptr;
    decltype(&::BASS_ChannelSetPosition) channelSetPosition = nullptr;
    decltype(&::BASS_ChannelBytes2Seconds) channelBytes2Seconds = nullptr;
    decltype(&::BASS_ChannelGetLevel) channelGetLevel = nullptr;
    decltype(&::BASS_ChannelGetTags) channelGetTags = nullptr;
};

void* loadedModule = nullptr;
EntryPoints entries;

template <typename Function>
void Look(Function*& entry, const char* name) {
    entry = loadedModule != nullptr
                ? reinterpret_cast<Function*>(GetProcAddress(loadedModule, name))
                : nullptr;
}

// The entry point's result when it is there; otherwise a zero result of its type.
template <typename Function, typename... Arguments>
auto Call(Function* entry, Arguments... arguments) {
    using Result = decltype(entry(arguments...));
    return entry != nullptr ? entry(arguments...) : Result{};
}

std::int32_t Low32(std::uint64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::uint64_t SignExtended(std::int32_t value) {
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
}

EngineChannelInfo InfoOf(Handle handle) {
    EngineChannelInfo info{};
    if (Call(entries.channelGetInfo, handle, &info) == 0) {
        info = {};
    }
    return info;
}

}  // namespace

void SetModule(void* module) {
    loadedModule = module;
    Look(entries.init, "BASS_Init");
    Look(entries.free, "BASS_Free");
    Look(entries.streamCreateFile, "BASS_StreamCreateFile");
    Look(entries.musicLoad, "BASS_MusicLoad");
    Look(entries.channelPlay, "BASS_ChannelPlay");
    Look(entries.channelPause, "BASS_ChannelPause");
    Look(entries.channelStop, "BASS_ChannelStop");
    Look(entries.streamFree, "BASS_StreamFree");
    Look(entries.channelSlideAttributes, "BASS_ChannelSlideAttributes");
    Look(entries.channelSetAttributes, "BASS_ChannelSetAttributes");
    Look(entries.channelGetAttributes, "BASS_ChannelGetAttributes");
    Look(entries.channelGetInfo, "BASS_ChannelGetInfo");
    Look(entries.channelGetLength, "BASS_ChannelGetLength");
    Look(entries.channelGetPosition, "BASS_ChannelGetPosition");
    Look(entries.channelSetPosition, "BASS_ChannelSetPosition");
    Look(entries.channelBytes2Seconds, "BASS_ChannelBytes2Seconds");
    Look(entries.channelGetLevel, "BASS_ChannelGetLevel");
    Look(entries.channelGetTags, "BASS_ChannelGetTags");
}

void* Module() {
    return loadedModule;
}

bool Init(unsigned rateHz, void* window) {
    constexpr int kDefaultDevice = -1;
    return Call(entries.init, kDefaultDevice, rateHz, 0u, window, nullptr) != 0;
}

bool Free() {
    return Call(entries.free) != 0;
}

Handle OpenStreamFile(const std::string& path, unsigned flags) {
    return Call(entries.streamCreateFile, 0, static_cast<const void*>(path.c_str()),
                std::uint64_t{0}, std::uint64_t{0}, flags);
}

Handle LoadMusicFile(const std::string& path, unsigned flags) {
    return Call(entries.musicLoad, 0, static_cast<const void*>(path.c_str()), std::uint64_t{0},
                std::uint64_t{0}, flags, 0u);
}

bool Play(Handle handle) {
    return Call(entries.channelPlay, handle, 0) != 0;
}

bool Pause(Handle handle) {
    return Call(entries.channelPause, handle) != 0;
}

bool Stop(Handle handle) {
    return Call(entries.channelStop, handle) != 0;
}

bool FreeChannel(Handle handle) {
    return Call(entries.streamFree, handle) != 0;
}

bool SetVolume(Handle handle, int volume) {
    return SetVolumeAndPan(handle, volume, ENGINE_KEEP_PAN);
}

bool SetPan(Handle handle, int pan) {
    return SetVolumeAndPan(handle, ENGINE_KEEP_VOLUME, pan);
}

bool SetVolumeAndPan(Handle handle, int volume, int pan) {
    return Call(entries.channelSetAttributes, handle, ENGINE_KEEP_RATE, volume, pan) != 0;
}

bool SlideVolume(Handle handle, int volume, unsigned milliseconds) {
    return Call(entries.channelSlideAttributes, handle, ENGINE_KEEP_RATE, volume, ENGINE_KEEP_PAN,
                milliseconds) != 0;
}

std::uint32_t SampleRateHz(Handle handle) {
    std::uint32_t rate = 0;
    if (Call(entries.channelGetAttributes, handle, &rate, static_cast<std::uint32_t*>(nullptr),
             static_cast<std::int32_t*>(nullptr)) == 0) {
        return 0;
    }
    return rate;
}

std::uint32_t ChannelCount(Handle handle) {
    return InfoOf(handle).channels;
}

bool IsChannel(Handle handle) {
    EngineChannelInfo info{};
    return Call(entries.channelGetInfo, handle, &info) != 0;
}

std::int32_t LengthBytes(Handle handle) {
    return Low32(Call(entries.channelGetLength, handle));
}

std::int32_t PositionBytes(Handle handle) {
    return Low32(Call(entries.channelGetPosition, handle));
}

bool SetPositionBytes(Handle handle, std::int32_t bytes) {
    return Call(entries.channelSetPosition, handle, SignExtended(bytes)) != 0;
}

float BytesToSeconds(Handle handle, std::int32_t bytes) {
    return Call(entries.channelBytes2Seconds, handle, SignExtended(bytes));
}

std::int32_t Level(Handle handle) {
    return static_cast<std::int32_t>(Call(entries.channelGetLevel, handle));
}

const char* Tags(Handle handle, TagKind kind) {
    return Call(entries.channelGetTags, handle,
                kind == TagKind::Id3 ? BASS_TAG_ID3 : BASS_TAG_MUSIC_NAME);
}

}  // namespace AudioEngine
