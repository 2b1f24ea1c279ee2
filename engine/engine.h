// The engine behind the entry points: the output device, the channels by handle, the thread
// that decodes ahead, and the audio callback that mixes.
//
// 1. BASS_Init opens SDL audio (16-bit stereo) and starts the decoding thread.
// 2. Opening a file makes a Channel: decoder + resampler to the output rate, no ring yet.
// 3. Play primes the channel's ring on the caller's thread; from then on the decoding thread
//    keeps it filled, so the callback never touches a file.
// 4. The callback mixes every playing channel from its ring (volume, pan, slides), notes which
//    channel frames went out at which output frame and the peaks, and marks channels whose
//    decoding has ended and whose ring is empty as drained.
// 5. Positions and levels map the output frame being heard now back to channel frames.
// 6. The decoding thread ends drained channels once their last frame is heard: auto-free ones
//    are released, others stop at their end.
// 7. Once nothing has played for a while the decoding thread closes the device, whose thread
//    would otherwise wake every buffer to play silence; the next play opens it again.
// 8. With no device to open, or once SDL says the open one stopped (lost), the decoding thread
//    plays each buffer itself, to no one, at the device's pace; it tries to open a device
//    every few seconds while something plays, as each play does, and the clock goes on.
#pragma once

#include <cstdint>

#include "engine/engine_api.h"

namespace engine {

bool Init(int32_t device, uint32_t rate);
bool Free();
uint32_t CreateStream(bool mem, const void* file, uint64_t offset, uint64_t length, uint32_t flags);
uint32_t LoadMusic(bool mem, const void* file, uint64_t offset, uint64_t length, uint32_t flags,
                   uint32_t rate);
bool Play(uint32_t handle, bool restart);
bool Pause(uint32_t handle);
bool Stop(uint32_t handle);
bool FreeChannel(uint32_t handle);
bool SlideAttributes(uint32_t handle, int32_t rate, int32_t volume, int32_t pan,
                     uint32_t milliseconds);
bool SetAttributes(uint32_t handle, int32_t rate, int32_t volume, int32_t pan);
bool GetAttributes(uint32_t handle, uint32_t* rate, uint32_t* volume, int32_t* pan);
bool GetInfo(uint32_t handle, EngineChannelInfo* info);
uint64_t GetLength(uint32_t handle);
uint64_t GetPosition(uint32_t handle);
bool SetPosition(uint32_t handle, uint64_t position);
float BytesToSeconds(uint32_t handle, uint64_t bytes);
uint32_t GetLevel(uint32_t handle);
const char* GetTags(uint32_t handle, uint32_t kind);

// The SDL audio device the output plays on; 0 while it rests (nothing has played for a while),
// while it plays silently for want of a device, or before Init. For tests, which ask SDL about
// it.
uint32_t OutputDevice();

}  // namespace engine
