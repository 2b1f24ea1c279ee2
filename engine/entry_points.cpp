// The exported entry points: each one hands over to the engine and turns any C++ exception
// into the call's failure value, so that none crosses into the player.
#include "engine/engine.h"
#include "engine/engine_api.h"

namespace {

// Runs the engine call inside a try block and gives back either its result or the failure value
// chosen by the entry point. The exported functions below keep no state of their own: each wraps
// its arguments in a lambda, which runs before the function returns, so capturing them by
// reference is sound. Result is spelled out at each call because a bare 0 or nullptr would
// otherwise deduce int or nullptr_t.
template <typename Result, typename Body>
Result Guarded(Result failure, Body body) noexcept {
    try {
        return body();
    } catch (...) {
        // An exception and a plain refusal by the engine can look alike to the caller: both may
        // arrive as the same 0.
        return failure;
    }
}

// Gives exactly 1 or 0, so callers may compare the answer with 1.
EngineBool AsBool(bool value) {
    return value ? 1 : 0;
}

}  // namespace

extern "C" {

// Only the device and the rate reach the engine; the three unnamed arguments are accepted to keep
// the signature and have no effect.
EngineBool BASS_Init(int32_t device, uint32_t rate, EngineFlags, void*, const void*) {
    return Guarded<EngineBool>(0, [&] { return AsBool(engine::Init(device, rate)); });
}

EngineBool BASS_Free(void) {
    return Guarded<EngineBool>(0, [&] { return AsBool(engine::Free()); });
}

EngineHandle BASS_StreamCreateFile(EngineBool mem, const void* file, uint64_t offset,
                                   uint64_t length, EngineFlags flags) {
    // Any nonzero mem counts as true, not just 1. Handle 0 is the failure value.
    return Guarded<EngineHandle>(
        0, [&] { return engine::CreateStream(mem != 0, file, offset, length, flags); });
}

EngineHandle BASS_MusicLoad(EngineBool mem, const void* file, uint64_t offset, uint64_t length,
                            EngineFlags flags, uint32_t rate) {
    return Guarded<EngineHandle>(
        0, [&] { return engine::LoadMusic(mem != 0, file, offset, length, flags, rate); });
}

EngineBool BASS_ChannelPlay(EngineHandle handle, EngineBool restart) {
    return Guarded<EngineBool>(0, [&] { return AsBool(engine::Play(handle, restart != 0)); });
}

EngineBool BASS_ChannelPause(EngineHandle handle) {
    return Guarded<EngineBool>(0, [&] { return AsBool(engine::Pause(handle)); });
}

EngineBool BASS_ChannelStop(EngineHandle handle) {
    return Guarded<EngineBool>(0, [&] { return AsBool(engine::Stop(handle)); });
}

EngineBool BASS_StreamFree(EngineHandle handle) {
    return Guarded<EngineBool>(0, [&] { return AsBool(engine::FreeChannel(handle)); });
}

EngineBool BASS_ChannelSlideAttributes(EngineHandle handle, int32_t rate, int32_t volume,
                                       int32_t pan, uint32_t milliseconds) {
    return Guarded<EngineBool>(0, [&] {
        return AsBool(engine::SlideAttributes(handle, rate, volume, pan, milliseconds));
    });
}

EngineBool BASS_ChannelSetAttributes(EngineHandle handle, int32_t rate, int32_t volume,
                                     int32_t pan) {
    return Guarded<EngineBool>(
        0, [&] { return AsBool(engine::SetAttributes(handle, rate, volume, pan)); });
}

EngineBool BASS_ChannelGetAttributes(EngineHandle handle, uint32_t* rate, uint32_t* volume,
                                     int32_t* pan) {
    // If the engine throws midway, nothing here restores what it already wrote through the
    // pointers, so they are meaningful only when the call returns 1.
    return Guarded<EngineBool>(
        0, [&] { return AsBool(engine::GetAttributes(handle, rate, volume, pan)); });
}

EngineBool BASS_ChannelGetInfo(EngineHandle handle, EngineChannelInfo* info) {
    return Guarded<EngineBool>(0, [&] { return AsBool(engine::GetInfo(handle, info)); });
}

uint64_t BASS_ChannelGetLength(EngineHandle handle) {
    // 0 would read as an empty channel, so failure needs a value of its own.
    return Guarded<uint64_t>(ENGINE_NO_POSITION, [&] { return engine::GetLength(handle); });
}

uint64_t BASS_ChannelGetPosition(EngineHandle handle) {
    return Guarded<uint64_t>(ENGINE_NO_POSITION, [&] { return engine::GetPosition(handle); });
}

EngineBool BASS_ChannelSetPosition(EngineHandle handle, uint64_t position) {
    return Guarded<EngineBool>(0, [&] { return AsBool(engine::SetPosition(handle, position)); });
}

float BASS_ChannelBytes2Seconds(EngineHandle handle, uint64_t position) {
    // Negative because 0 seconds is a valid answer, as for position 0.
    return Guarded<float>(-1.0f, [&] { return engine::BytesToSeconds(handle, position); });
}

uint32_t BASS_ChannelGetLevel(EngineHandle handle) {
    return Guarded<uint32_t>(ENGINE_NO_LEVEL, [&] { return engine::GetLevel(handle); });
}

const char* BASS_ChannelGetTags(EngineHandle handle, uint32_t kind) {
    // The pointer is passed on without copying the text, so engine::GetTags decides how long it
    // stays valid.
    return Guarded<const char*>(nullptr, [&] { return engine::GetTags(handle, kind); });
}

}  // extern "C"
