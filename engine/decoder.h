// One open file, decoded to interleaved stereo float frames at its own rate.
// Openers recognise formats by content and give null for anything they do not take.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/byte_source.h"

namespace engine {

enum class DecoderKind : uint32_t { Wav = 1, Mp3 = 2, Ogg = 3, Music = 4 };

struct Decoder {
    virtual ~Decoder() = default;
    // Up to `frames` stereo frames into `stereo` (2 floats a frame); 0 only at the end.
    virtual size_t Read(float* stereo, size_t frames) = 0;
    // To a frame counted from the start at the decoder's rate.
    virtual bool Seek(uint64_t frame) = 0;
};

struct OpenedFile {
    std::unique_ptr<Decoder> decoder;
    DecoderKind kind = DecoderKind::Wav;
    uint32_t rate = 0;          // Hz
    uint32_t channels = 0;      // as reported: 1 or 2 (more are mixed down to 2)
    uint64_t lengthFrames = 0;  // exact
    std::string id3Block;       // 128 bytes, or empty when the file gives no title at all
    bool hasMusicName = false;
    std::string musicName;  // as stored, up to the first zero byte
};

// wav, mp3 or ogg by content; null otherwise. Takes the source in all cases.
std::unique_ptr<OpenedFile> OpenStreamFile(std::unique_ptr<ByteSource> source);
// The six module formats by content, rendered at `rate`; null otherwise.
std::unique_ptr<OpenedFile> OpenMusicFile(std::unique_ptr<ByteSource> source, uint32_t rate);

// The per-format openers behind OpenStreamFile; each checks its own format's marks.
std::unique_ptr<OpenedFile> OpenWav(std::unique_ptr<ByteSource>& source);
std::unique_ptr<OpenedFile> OpenMp3(std::unique_ptr<ByteSource>& source);
std::unique_ptr<OpenedFile> OpenOgg(std::unique_ptr<ByteSource>& source);

}  // namespace engine
