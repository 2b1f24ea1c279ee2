// The audio engine's C interface: every entry point the player looks up by name.
//
// Units, used throughout:
//  - handle: a 32-bit channel handle; 0 is never a channel. A handle is never reused, so a
//    released handle stays invalid and every call on it fails.
//  - bytes: lengths and positions count bytes of 16-bit samples at the channel's own rate and
//    channel count. Streams with more than two channels are mixed down to stereo (see
//    engine/downmix.h) and report two channels; music is rendered at the output rate in stereo.
//    ENGINE_NO_POSITION means "no channel". A length counts every frame the channel plays, no more.
//  - output: 16-bit stereo; a 16-bit stream at volume 100 and pan 0 comes out bit for bit, and
//    louder mixes are clamped to the 16-bit range.
//  - volume 0..100 (linear), pan -100 (left only) .. +100 (right only); pan +100 silences the
//    left side and leaves the right at full, 0 leaves both at full.
//  - Boolean results: 1 success, 0 failure.
// No call ever throws or crashes on bad input: it fails and changes nothing.
// The player never links the library; it includes this header for the names and types only.
#pragma once

#include <stdint.h>

#if defined(ZOLVA_ENGINE_BUILD)
#define ENGINE_API __attribute__((visibility("default")))
#else
#define ENGINE_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t EngineBool;     // 1 success, 0 failure
typedef uint32_t EngineHandle;  // channel handle, 0 = none
typedef uint32_t EngineFlags;   // ENGINE flag bits below, or-ed

// Creation flags. Unknown bits are ignored.
#define BASS_SAMPLE_SOFTWARE 0x10u    // accepted; all mixing is in software anyway
#define BASS_STREAM_PRESCAN 0x20000u  // accepted; lengths are always exact (see below)
#define BASS_MUSIC_PRESCAN 0x20000u
#define BASS_STREAM_AUTOFREE 0x40000u  // release the channel at its natural end or at a stop
#define BASS_MUSIC_AUTOFREE 0x40000u

// The attribute values that leave an attribute as it is (BASS_ChannelSetAttributes and
// BASS_ChannelSlideAttributes).
#define ENGINE_KEEP_RATE (-1)
#define ENGINE_KEEP_VOLUME (-1)
#define ENGINE_KEEP_PAN (-101)

// The length or position of a channel that is gone, and its level.
#define ENGINE_NO_POSITION (~(uint64_t)0)
#define ENGINE_NO_LEVEL 0xFFFFFFFFu

// Tag kinds for BASS_ChannelGetTags.
#define BASS_TAG_ID3 0u               // 128-byte ID3v1 block
#define BASS_TAG_MUSIC_NAME 0x10000u  // module song name

// What BASS_ChannelGetInfo fills. The second field is the channel count (1 or 2).
typedef struct EngineChannelInfo {
    uint32_t rate;      // sample rate in Hz
    uint32_t channels;  // 1 or 2
    uint32_t flags;     // the flags the channel was made with
    uint32_t kind;      // ENGINE_KIND_*
} EngineChannelInfo;

#define ENGINE_KIND_WAV 1u
#define ENGINE_KIND_MP3 2u
#define ENGINE_KIND_OGG 3u
#define ENGINE_KIND_MUSIC 4u

// Opens the default audio output at `rate` Hz (8000..192000; 0 means 44100), 16-bit stereo.
// device: -1 or 1 (the default output). window and guid are ignored (may be null).
// Fails when already initialised or for another device or rate; every other call then fails.
// With no output to open (no sound card, no sound server) it still succeeds and says so in one
// line on stderr (once a run): channels then play to no one at real pace (positions run, channels
// end when their last frame is due), and the engine opens an output as soon as one opens, at each
// play and every 2 s while something plays, going on from the position. An output lost while
// playing (the engine notices by itself) is the same case. Idle for 1.5 s (nothing playing,
// paused included), the output is closed, and the next play opens it again.
ENGINE_API EngineBool BASS_Init(int32_t device, uint32_t rate, EngineFlags flags, void* window,
                                const void* guid);

// Releases every channel and closes the output. Fails when not initialised.
ENGINE_API EngineBool BASS_Free(void);

// Opens a wav (RIFF, RIFX or RF64: integer PCM of 8 to 64 bits, float, ADPCM), mp3 or Ogg
// Vorbis stream, recognised by its content, never by its name. mem 0: `file` is a UTF-8 path
// to a regular file (or a link to one), `offset` the byte where the data starts, `length` its
// size (0 = to the end of the file); anything else (a folder, FIFO, socket or device) gives 0
// at once, never blocking. mem 1: `file` points at `length` bytes, which are copied. Modules
// and anything else give 0. The length is always exact: mp3s are scanned, an Ogg's is what its
// packets decode to whatever its last page claims.
ENGINE_API EngineHandle BASS_StreamCreateFile(EngineBool mem, const void* file, uint64_t offset,
                                              uint64_t length, EngineFlags flags);

// Opens an xm, it, s3m, mtm, mod or mo3 module (by content), rendered at `rate` Hz (0 = the
// output rate) in stereo, played once to the end of the song: its length is the song's, and
// the channel ends there, its last 5 ms faded out. Arguments as BASS_StreamCreateFile.
ENGINE_API EngineHandle BASS_MusicLoad(EngineBool mem, const void* file, uint64_t offset,
                                       uint64_t length, EngineFlags flags, uint32_t rate);

// Plays from the current position; restart 1 plays from the start. Resumes a paused channel.
// Fails only for a handle that is not a channel: with no output that opens it plays silently.
ENGINE_API EngineBool BASS_ChannelPlay(EngineHandle handle, EngineBool restart);

// Pauses a playing channel, keeping its position. Fails when it is not playing.
ENGINE_API EngineBool BASS_ChannelPause(EngineHandle handle);

// Stops a channel, keeping its position; an auto-free channel is released.
ENGINE_API EngineBool BASS_ChannelStop(EngineHandle handle);

// Releases a channel, stream or music.
ENGINE_API EngineBool BASS_StreamFree(EngineHandle handle);

// Glides volume (0..100, -1 unchanged) and pan (-100..100, -101 unchanged) from their current
// values to the targets over `milliseconds`, in the engine's own thread; the call returns at
// once. rate must be -1 (rate changes are not supported). 0 ms sets the targets at once.
ENGINE_API EngineBool BASS_ChannelSlideAttributes(EngineHandle handle, int32_t rate, int32_t volume,
                                                  int32_t pan, uint32_t milliseconds);

// Sets volume (0..100, -1 unchanged) and pan (-100..100, -101 unchanged) at once, ending any
// slide of that attribute. rate must be -1 or the channel's own rate. Out of range: fails.
ENGINE_API EngineBool BASS_ChannelSetAttributes(EngineHandle handle, int32_t rate, int32_t volume,
                                                int32_t pan);

// Gives the sample rate in Hz, the current volume 0..100 and pan -100..100; any pointer may be
// null.
ENGINE_API EngineBool BASS_ChannelGetAttributes(EngineHandle handle, uint32_t* rate,
                                                uint32_t* volume, int32_t* pan);

// Fills `info`: rate in Hz, channel count (1 or 2), flags, kind.
ENGINE_API EngineBool BASS_ChannelGetInfo(EngineHandle handle, EngineChannelInfo* info);

// Length in bytes; ENGINE_NO_POSITION when the channel is gone.
ENGINE_API uint64_t BASS_ChannelGetLength(EngineHandle handle);

// The position being heard, in bytes, never above the length; ENGINE_NO_POSITION when the
// channel is gone.
ENGINE_API uint64_t BASS_ChannelGetPosition(EngineHandle handle);

// Seeks to a byte position (rounded down to a whole sample frame), 0..length. Beyond the
// length: fails. A playing channel goes on playing from there.
ENGINE_API EngineBool BASS_ChannelSetPosition(EngineHandle handle, uint64_t position);

// Seconds for a byte count of this channel; -1 when the channel is gone.
ENGINE_API float BASS_ChannelBytes2Seconds(EngineHandle handle, uint64_t position);

// Peak of the most recent ~20 ms heard, before volume and pan: low word left, high word right,
// each 0..32768. 0 when not playing; ENGINE_NO_LEVEL when the channel is gone.
ENGINE_API uint32_t BASS_ChannelGetLevel(EngineHandle handle);

// BASS_TAG_ID3: the file's 128-byte ID3v1 block when it has one; otherwise, when the file has
// an ID3v2, Vorbis or RIFF INFO title, a block of the same form built from those tags (title,
// artist, album cut to 30 bytes at a UTF-8 character boundary, year 4 bytes, genre 255).
// BASS_TAG_MUSIC_NAME: a module's song name exactly as stored, up to its first zero byte.
// The text stays valid until the channel is released. Null when there is no such tag.
ENGINE_API const char* BASS_ChannelGetTags(EngineHandle handle, uint32_t kind);

#ifdef __cplusplus
}
#endif
