#pragma once
// The binding to the audio engine library loaded at start: each call looks its entry point up by
// name in the loaded module at the moment of the call, and does nothing, giving 0, when the module
// or the entry point is missing. Lengths and positions are kept as their low 32 bits taken as
// signed; 32-bit byte values passed in are sign-extended to the engine's 64 bits.

#include <cstdint>
#include <string>

#include "engine/engine_api.h"

namespace AudioEngine {

using Handle = std::uint32_t;

// The module every call goes to: the handle of the loaded library, or null for none.
void SetModule(void* module);
void* Module();

bool BASS_Init(int device, unsigned rate, unsigned flags, void* window);
bool BASS_Free();
Handle BASS_StreamCreateFile(bool mem, const std::string& path, std::int32_t offset,
                             std::int32_t length, unsigned flags);
Handle BASS_MusicLoad(bool mem, const std::string& path, std::int32_t offset, std::int32_t length,
                      unsigned flags, unsigned rate);
bool BASS_ChannelPlay(Handle handle, bool restart);
bool BASS_ChannelPause(Handle handle);
bool BASS_ChannelStop(Handle handle);
bool BASS_StreamFree(Handle handle);
bool BASS_ChannelSlideAttributes(Handle handle, int rate, int volume, int pan,
                                 unsigned milliseconds);
bool BASS_ChannelSetAttributes(Handle handle, int rate, int volume, int pan);
// The sample rate in Hz; false (rate 0) when the call fails.
bool BASS_ChannelGetAttributes(Handle handle, std::uint32_t* rate);
bool BASS_ChannelGetInfo(Handle handle, EngineChannelInfo* info);
std::int32_t BASS_ChannelGetLength(Handle handle);
std::int32_t BASS_ChannelGetPosition(Handle handle);
bool BASS_ChannelSetPosition(Handle handle, std::int32_t position);
float BASS_ChannelBytes2Seconds(Handle handle, std::int32_t bytes);
std::int32_t BASS_ChannelGetLevel(Handle handle);
// The tag text, or null when there is none.
const char* BASS_ChannelGetTags(Handle handle, unsigned kind);

}  // namespace AudioEngine
