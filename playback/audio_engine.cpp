#include "playback/audio_engine.h"

#include "platform/library.h"

namespace AudioEngine {
namespace {

void* loadedModule = nullptr;
// Counts the modules set, so that an entry looked up in an earlier module is never used again.
unsigned moduleGeneration = 0;

// One call site's entry point, looked up once per module: the main loop calls the engine many
// times a tick, and a symbol lookup costs more than most of those calls.
struct EntryCache {
    unsigned generation = 0;
    void* entry = nullptr;
};

// The entry point `name` of the loaded module, of the type of the engine's own declaration.
template <typename Function>
Function* Find(EntryCache& cache, const char* name) {
    if (loadedModule == nullptr) {
        return nullptr;
    }
    if (cache.generation != moduleGeneration) {
        cache.entry = GetProcAddress(loadedModule, name);
        cache.generation = moduleGeneration;
    }
    return reinterpret_cast<Function*>(cache.entry);
}

// Calls the entry point of that name when it is there; otherwise gives a zero result.
#define ENGINE_CALL(name, ...)                                                         \
    [&]() {                                                                            \
        static EntryCache cache;                                                       \
        auto* entry = Find<decltype(::name)>(cache, #name);                            \
        return entry != nullptr ? entry(__VA_ARGS__) : decltype(entry(__VA_ARGS__)){}; \
    }()

std::int32_t Low32(std::uint64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::uint64_t SignExtended(std::int32_t value) {
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
}

}  // namespace

void SetModule(void* module) {
    loadedModule = module;
    ++moduleGeneration;
}

void* Module() {
    return loadedModule;
}

bool BASS_Init(int device, unsigned rate, unsigned flags, void* window) {
    return ENGINE_CALL(BASS_Init, device, rate, flags, window, nullptr) != 0;
}

bool BASS_Free() {
    return ENGINE_CALL(BASS_Free) != 0;
}

Handle BASS_StreamCreateFile(bool mem, const std::string& path, std::int32_t offset,
                             std::int32_t length, unsigned flags) {
    return ENGINE_CALL(BASS_StreamCreateFile, mem ? 1 : 0, path.c_str(), SignExtended(offset),
                       SignExtended(length), flags);
}

Handle BASS_MusicLoad(bool mem, const std::string& path, std::int32_t offset, std::int32_t length,
                      unsigned flags, unsigned rate) {
    return ENGINE_CALL(BASS_MusicLoad, mem ? 1 : 0, path.c_str(), SignExtended(offset),
                       SignExtended(length), flags, rate);
}

bool BASS_ChannelPlay(Handle handle, bool restart) {
    return ENGINE_CALL(BASS_ChannelPlay, handle, restart ? 1 : 0) != 0;
}

bool BASS_ChannelPause(Handle handle) {
    return ENGINE_CALL(BASS_ChannelPause, handle) != 0;
}

bool BASS_ChannelStop(Handle handle) {
    return ENGINE_CALL(BASS_ChannelStop, handle) != 0;
}

bool BASS_StreamFree(Handle handle) {
    return ENGINE_CALL(BASS_StreamFree, handle) != 0;
}

bool BASS_ChannelSlideAttributes(Handle handle, int rate, int volume, int pan,
                                 unsigned milliseconds) {
    return ENGINE_CALL(BASS_ChannelSlideAttributes, handle, rate, volume, pan, milliseconds) != 0;
}

bool BASS_ChannelSetAttributes(Handle handle, int rate, int volume, int pan) {
    return ENGINE_CALL(BASS_ChannelSetAttributes, handle, rate, volume, pan) != 0;
}

bool BASS_ChannelGetAttributes(Handle handle, std::uint32_t* rate) {
    *rate = 0;
    return ENGINE_CALL(BASS_ChannelGetAttributes, handle, rate, nullptr, nullptr) != 0;
}

bool BASS_ChannelGetInfo(Handle handle, EngineChannelInfo* info) {
    *info = {};
    return ENGINE_CALL(BASS_ChannelGetInfo, handle, info) != 0;
}

std::int32_t BASS_ChannelGetLength(Handle handle) {
    return Low32(ENGINE_CALL(BASS_ChannelGetLength, handle));
}

std::int32_t BASS_ChannelGetPosition(Handle handle) {
    return Low32(ENGINE_CALL(BASS_ChannelGetPosition, handle));
}

bool BASS_ChannelSetPosition(Handle handle, std::int32_t position) {
    return ENGINE_CALL(BASS_ChannelSetPosition, handle, SignExtended(position)) != 0;
}

float BASS_ChannelBytes2Seconds(Handle handle, std::int32_t bytes) {
    return ENGINE_CALL(BASS_ChannelBytes2Seconds, handle, SignExtended(bytes));
}

std::int32_t BASS_ChannelGetLevel(Handle handle) {
    return static_cast<std::int32_t>(ENGINE_CALL(BASS_ChannelGetLevel, handle));
}

const char* BASS_ChannelGetTags(Handle handle, unsigned kind) {
    return ENGINE_CALL(BASS_ChannelGetTags, handle, kind);
}

}  // namespace AudioEngine
