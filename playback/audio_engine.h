#pragma once
// The binding to the audio engine library loaded at start: one table of its entry points, filled
// by name when the library is set and emptied when it goes. Each call below does nothing and
// gives 0 when the library or its entry point is missing. Lengths and positions are kept as their
// low 32 bits taken as signed; 32-bit byte values passed in are sign-extended to the engine's 64.

#include <cstdint>
#include <string>

#include "engine/engine_api.h"
#include "playlist/entry_text.h"

namespace AudioEngine {

using Handle = std::uint32_t;

// The library every call goes to, or null for none; setting it looks every entry point up once.
void SetModule(void* module);
void* Module();

// The default output at rateHz, for the window's process.
bool Init(unsigned rateHz, void* window);
bool Free();

// A stream (wav, mp3, ogg) or a module from a file; 0 when the engine cannot open it.
Handle OpenStreamFile(const std::string& path, unsigned flags);
Handle LoadMusicFile(const std::string& path, unsigned flags);
bool Play(Handle handle);
bool Pause(Handle handle);
bool Stop(Handle handle);
bool FreeChannel(Handle handle);

// Volume 0-100, pan -100 (left) to 100 (right), set at once or glided over milliseconds; what a
// call does not name is kept.
bool SetVolume(Handle handle, int volume);
bool SetPan(Handle handle, int pan);
bool SetVolumeAndPan(Handle handle, int volume, int pan);
bool SlideVolume(Handle handle, int volume, unsigned milliseconds);

// The channel's sample rate in Hz and its number of channels; 0 when the engine does not know it.
std::uint32_t SampleRateHz(Handle handle);
std::uint32_t ChannelCount(Handle handle);
// The handle names a channel the engine still holds.
bool IsChannel(Handle handle);

std::int32_t LengthBytes(Handle handle);
std::int32_t PositionBytes(Handle handle);
bool SetPositionBytes(Handle handle, std::int32_t bytes);
float BytesToSeconds(Handle handle, std::int32_t bytes);
// The peak heard: low word left, high word right; kNoLevel when the channel is gone.
std::int32_t Level(Handle handle);
inline constexpr std::int32_t kNoLevel = static_cast<std::int32_t>(ENGINE_NO_LEVEL);

// The tag text of a kind, or null when there is none.
const char* Tags(Handle handle, TagKind kind);

}  // namespace AudioEngine
